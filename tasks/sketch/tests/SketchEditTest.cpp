// Making, selecting, grabbing and dragging shapes, and the routing of
// commands to the selection.
#include <gtest/gtest.h>

#include "framework/CmdUI.h"
#include "framework/tests/DialogFixture.h"
#include "tasks/sketch/CVFiller_Color.h"
#include "tasks/sketch/CVShape_Cal.h"
#include "tasks/sketch/CVShape_Group.h"
#include "tasks/sketch/CVShape_Line.h"
#include "tasks/sketch/CVShape_Text.h"
#include "tasks/sketch/CVSketch.h"

namespace {

// Keeps the module-wide mode and handle of one test from the next, and
// answers message boxes.
class SketchEdit : public fwtest::DialogFixture {
protected:
    // The base teardown runs first, then the static creation mode and drag handle go back to none
    // so the next test starts clean.
    void TearDown() override
    {
        fwtest::DialogFixture::TearDown();
        CVSketch::SetCreationMode(CVSketch::kModeNone);
        CVSketch::SetDragHandle(CVSketch::kHandleNone);
    }
    // The mode is global, so it is set before every AddShape; the result is null when no shape is
    // made.
    CVShape* Add(int mode, QnPoint a, QnPoint b)
    {
        CVSketch::SetCreationMode(mode);
        return sketch.AddShape(a, b);
    }

    CVSketch sketch;
};

TEST_F(SketchEdit, AddShapeMakesTheShapeOfTheModeSelectedAndInFront)
{
    // The corners are given bottom-right first, yet the rectangle's points come out from the
    // top-left corner going clockwise.
    CVShape* rect = Add(CVSketch::kModeRect, {30, 40}, {10, 20});
    ASSERT_NE(dynamic_cast<CVShape_Line*>(rect), nullptr);
    EXPECT_EQ(rect->points, (std::vector<QnPoint>{{10, 20}, {30, 20}, {30, 40}, {10, 40}}));
    EXPECT_EQ(static_cast<CVShape_Line*>(rect)->closed, 1);
    EXPECT_EQ(rect->outliner, nullptr);
    EXPECT_EQ(rect->filler, nullptr);

    // A line keeps its two points in the order given.
    CVShape* line = Add(CVSketch::kModeLine, {30, 40}, {10, 20});
    EXPECT_EQ(line->points, (std::vector<QnPoint>{{30, 40}, {10, 20}}));
    EXPECT_EQ(static_cast<CVShape_Line*>(line)->closed, 0);

    auto* text = dynamic_cast<CVShape_Text*>(Add(CVSketch::kModeText, {0, 0}, {8, 4}));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->face, "Arial");
    EXPECT_EQ(text->color, 0u);
    EXPECT_EQ(text->points.size(), 4u);

    auto* cal = dynamic_cast<CVShape_Cal*>(Add(CVSketch::kModeCalendar, {0, 0}, {70, 60}));
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->closed, 1);
    EXPECT_TRUE(cal->headerFace.empty());

    // Each new shape goes to the front of the list, and only the newest one is selected.
    ASSERT_EQ(sketch.GetShapes().size(), 4u);
    EXPECT_EQ(sketch.GetShapes().front().get(), cal);
    EXPECT_EQ(sketch.GetSelection(), std::vector<CVShape*>{cal});
    EXPECT_TRUE(messages.empty());
}

TEST_F(SketchEdit, NoShapeWithoutAModeAndAMessageForAnUnknownOne)
{
    Add(CVSketch::kModeRect, {0, 0}, {5, 5});
    EXPECT_EQ(Add(CVSketch::kModeNone, {0, 0}, {5, 5}), nullptr);
    EXPECT_TRUE(messages.empty());
    // An unknown mode reports a message and adds nothing, leaving the earlier shape and its
    // selection in place.
    EXPECT_EQ(Add(5, {0, 0}, {5, 5}), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Don't support this mode"});
    EXPECT_EQ(sketch.GetShapes().size(), 1u);
    EXPECT_EQ(sketch.GetSelection().size(), 1u);

    messages.clear();
    // The constructor reports an unknown mode in the same way and leaves the shape with no points.
    CVShape_Line odd(7, {0, 0}, {5, 5});
    EXPECT_TRUE(odd.points.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Don't support this mode"});
}

TEST_F(SketchEdit, BoundRectAndMapPoints)
{
    CVShape shape;
    shape.points = {{10, 40}, {2, 4}};
    // The bound rect is left, top, right, bottom, taken from the minimum and maximum over all
    // points in any order.
    EXPECT_EQ(shape.GetBoundRect(), (QnRect{2, 4, 10, 40}));
    shape.points.push_back({-5, 50});
    EXPECT_EQ(shape.GetBoundRect(), (QnRect{-5, 4, 10, 50}));

    struct Case {
        QnRect from, to;
        QnPoint in, out;
    };
    // Each coordinate maps as to.left + (in - from.left) * toWidth / fromWidth; for example, the
    // third case gives (13-10)*5/10 = 1 and (17-10)*5/10 = 3, and the fourth gives x = (5-3)*4/1 =
    // 8.
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 20, 30}, {5, 5}, {10, 15}},
        {{0, 0, 10, 10}, {100, 100, 110, 110}, {10, 0}, {110, 100}},
        {{10, 10, 20, 20}, {0, 0, 5, 5}, {13, 17}, {1, 3}},       // truncated after the product
        {{3, 3, 3, 8}, {0, 0, 4, 10}, {5, 5}, {8, 4}},            // zero width divides by 1
        {{0, 0, 10, 10}, {10, 10, 0, 0}, {2, 8}, {8, 2}},         // a reversed frame mirrors
    };
    for (const Case& c : cases) {
        CVShape s;
        s.points = {c.in};
        // MapPoints returns how many points it moved.
        EXPECT_EQ(s.MapPoints(c.from, c.to), 1);
        EXPECT_EQ(s.points[0], c.out) << c.in.x << "," << c.in.y;
    }
}

TEST_F(SketchEdit, HitAndInsideFollowTheRectangleRule)
{
    CVShape_Line r(CVSketch::kModeRect, {10, 10}, {20, 20});
    struct Case {
        QnPoint pt;
        int hit;
    };
    // The hit rule is half-open: the left and top edges count, the right and bottom edges do not.
    for (const Case& c : {Case{{10, 10}, 1}, Case{{19, 19}, 1}, Case{{20, 15}, 0}, Case{{15, 20}, 0}, Case{{9, 15}, 0}})
        EXPECT_EQ(r.HitTest(c.pt), c.hit) << c.pt.x << "," << c.pt.y;
    // The bottom-right corner must lie inside too, so r itself is not inside r.
    EXPECT_EQ(r.IsInside(QnRect{10, 10, 20, 20}), 0);
    // A frame one larger on the right and bottom is enough, since the corner at 20,20 then lies
    // within it.
    EXPECT_EQ(r.IsInside(QnRect{10, 10, 21, 21}), 1);
    EXPECT_EQ(r.IsInside(QnRect{11, 0, 30, 30}), 0);
}

TEST_F(SketchEdit, SelectAtTakesTheFrontShapeAndSelectInRectTheBackOne)
{
    CVShape* back = Add(CVSketch::kModeRect, {0, 0}, {100, 100});
    CVShape* middle = Add(CVSketch::kModeRect, {10, 10}, {50, 50});
    CVShape* front = Add(CVSketch::kModeRect, {20, 20}, {40, 40});

    // SelectAt returns the selected shape's bound rect and picks the front-most shape under the
    // point.
    EXPECT_EQ(sketch.SelectAt({30, 30}), (QnRect{20, 20, 40, 40}));
    EXPECT_EQ(sketch.GetSelected(), front);
    sketch.SelectAt({15, 15});
    EXPECT_EQ(sketch.GetSelected(), middle);
    // A miss clears the selection and returns an empty rect.
    EXPECT_EQ(sketch.SelectAt({500, 500}), QnRect{});
    EXPECT_EQ(sketch.GetSelected(), nullptr);

    // All three shapes lie inside, but the back-most one is taken.
    EXPECT_EQ(sketch.SelectInRect({0, 0, 200, 200}), (QnRect{0, 0, 100, 100}));
    EXPECT_EQ(sketch.GetSelection(), std::vector<CVShape*>{back});
    // Only the front shape fits inside this frame, because the middle one reaches 10 and 50.
    EXPECT_EQ(sketch.SelectInRect({15, 15, 45, 45}), (QnRect{20, 20, 40, 40}));
    // Nothing inside: the selection stays.
    sketch.SelectInRect({300, 300, 400, 400});
    EXPECT_EQ(sketch.GetSelected(), front);

    // The rect is handed back and the selection is emptied in the same call.
    EXPECT_EQ(sketch.TakeSelectionRect(), (QnRect{20, 20, 40, 40}));
    EXPECT_TRUE(sketch.GetSelection().empty());
    sketch.Select(middle);
    EXPECT_EQ(sketch.GetSelected(), middle);

    sketch.BringToFront(back);
    EXPECT_EQ(sketch.GetShapes().front().get(), back);
    // After the move to the front, the big shape is now the one hit at 30,30.
    EXPECT_EQ(sketch.SelectAt({30, 30}), (QnRect{0, 0, 100, 100}));
    CVShape stranger;
    // A shape that is not in the sketch is ignored, and nothing is added.
    sketch.BringToFront(&stranger);
    EXPECT_EQ(sketch.GetShapes().size(), 3u);
}

TEST_F(SketchEdit, HitHandleCornersGrabEdgesMove)
{
    // The calendar spans x 100 to 200 and y 100 to 160, so the last pixel inside is 199,159.
    Add(CVSketch::kModeCalendar, {100, 100}, {200, 160});
    struct Case {
        QnPoint pt;
        int handle;
    };
    // The corner squares run from 100 to 104 and grab a corner; the rest of the border band moves
    // the shape; the interior and anything beyond the right or bottom edge give no handle.
    const Case cases[] = {
        {{100, 100}, CVSketch::kHandleTopLeft},     {{104, 104}, CVSketch::kHandleTopLeft},
        {{105, 104}, CVSketch::kHandleMove},        {{199, 100}, CVSketch::kHandleTopRight},
        {{199, 159}, CVSketch::kHandleBottomRight}, {{100, 159}, CVSketch::kHandleBottomLeft},
        {{150, 100}, CVSketch::kHandleMove},        {{199, 130}, CVSketch::kHandleMove},
        {{150, 130}, CVSketch::kHandleNone},        {{200, 130}, CVSketch::kHandleNone},
        {{99, 100}, CVSketch::kHandleNone},
    };
    CVSketch::SetCreationMode(CVSketch::kModeCalendar);
    for (const Case& c : cases)
        EXPECT_EQ(sketch.HitHandle(c.pt), c.handle) << c.pt.x << "," << c.pt.y;
    // While a rectangle, line or text mode is active, no handle is found; with the calendar mode
    // or no mode, it is.
    for (int mode : {CVSketch::kModeRect, CVSketch::kModeLine, CVSketch::kModeText}) {
        CVSketch::SetCreationMode(mode);
        EXPECT_EQ(sketch.HitHandle({100, 100}), CVSketch::kHandleNone) << mode;
    }
    CVSketch::SetCreationMode(CVSketch::kModeNone);
    EXPECT_EQ(sketch.HitHandle({100, 100}), CVSketch::kHandleTopLeft);
    sketch.TakeSelectionRect();
    // With nothing selected, no handle is found.
    EXPECT_EQ(sketch.HitHandle({0, 0}), CVSketch::kHandleNone);
}

TEST_F(SketchEdit, DragSelectionAppliesTheHandle)
{
    struct Case {
        int handle;
        QnRect result;
    };
    const QnPoint offset{5, -3};
    // The handle decides which edges take the offset: for example, the top handle moves only the
    // top, 20 - 3 = 17, while a move shifts all four; none and the unknown 42 leave the rect
    // unchanged.
    const Case cases[] = {
        {CVSketch::kHandleMove, {15, 17, 35, 37}},        {CVSketch::kHandleTopLeft, {15, 17, 30, 40}},
        {CVSketch::kHandleTop, {10, 17, 30, 40}},         {CVSketch::kHandleTopRight, {10, 17, 35, 40}},
        {CVSketch::kHandleRight, {10, 20, 35, 40}},       {CVSketch::kHandleBottomRight, {10, 20, 35, 37}},
        {CVSketch::kHandleBottom, {10, 20, 30, 37}},      {CVSketch::kHandleBottomLeft, {15, 20, 30, 37}},
        {CVSketch::kHandleLeft, {15, 20, 30, 40}},        {CVSketch::kHandleNone, {10, 20, 30, 40}},
        {42, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        // A fresh sketch for each case keeps the drags from adding up on one shape.
        CVSketch s;
        CVSketch::SetCreationMode(CVSketch::kModeRect);
        CVShape* shape = s.AddShape({10, 20}, {30, 40});
        CVSketch::SetDragHandle(c.handle);
        s.DragSelection(offset);
        EXPECT_EQ(shape->GetBoundRect(), c.result) << c.handle;
    }
}

TEST_F(SketchEdit, GroupsMoveHitAndBoundTheirChildren)
{
    CVShape_Group group;
    group.AddChild(std::make_unique<CVShape_Line>(CVSketch::kModeRect, QnPoint{0, 0}, QnPoint{10, 10}));
    group.AddChild(std::make_unique<CVShape_Line>(CVSketch::kModeLine, QnPoint{20, 30}, QnPoint{40, 30}));
    // A group's bound rect is the union of its children's bound rects.
    EXPECT_EQ(group.GetBoundRect(), (QnRect{0, 0, 40, 30}));
    EXPECT_EQ(group.HitTest({5, 5}), 1);
    EXPECT_EQ(group.HitTest({15, 15}), 0);  // in the bounds, on no child
    EXPECT_EQ(group.IsInside({0, 0, 41, 31}), 1);
    // The count is summed over the children, 4 rectangle points plus 2 line points, and doubling
    // the frame doubles every coordinate.
    EXPECT_EQ(group.MapPoints({0, 0, 40, 30}, {0, 0, 80, 60}), 6);
    EXPECT_EQ(group.GetBoundRect(), (QnRect{0, 0, 80, 60}));
    // An empty group bounds to an empty rect.
    EXPECT_EQ(CVShape_Group().GetBoundRect(), QnRect{});
}

// A filler that takes one command, to see where commands go.
class CommandFiller : public CVFiller_Color {
public:
    int taken = 0;
    bool OnCmdMsg(uint32_t id, fw::CmdCode code, fw::CmdUI*) override
    {
        // Only command 777, and only as a command rather than as an update, is taken.
        if (id != 777 || code != fw::CmdCode::Command)
            return false;
        ++taken;
        return true;
    }
};

TEST_F(SketchEdit, CommandsReachTheFillerOfTheSelectedShapeButStopAtAGroup)
{
    CVShape* shape = Add(CVSketch::kModeRect, {0, 0}, {10, 10});
    auto filler = std::make_unique<CommandFiller>();
    CommandFiller* f = filler.get();
    shape->SetFiller(std::move(filler));
    // The command is routed to the filler of the selected shape.
    EXPECT_TRUE(sketch.ExecuteCommand(777));
    EXPECT_EQ(f->taken, 1);
    sketch.TakeSelectionRect();
    // With no selection, nothing handles the command, and the count stays at 1.
    EXPECT_FALSE(sketch.ExecuteCommand(777));
    EXPECT_EQ(f->taken, 1);

    auto group = std::make_unique<CVShape_Group>();
    auto child = std::make_unique<CVShape_Line>(CVSketch::kModeRect, QnPoint{0, 0}, QnPoint{5, 5});
    auto childFiller = std::make_unique<CommandFiller>();
    CommandFiller* cf = childFiller.get();
    child->SetFiller(std::move(childFiller));
    group->AddChild(std::move(child));
    group->SetFiller(std::make_unique<CommandFiller>());
    // Neither the group's own filler nor its child's filler receives the command.
    EXPECT_FALSE(group->ExecuteCommand(777));
    EXPECT_EQ(cf->taken, 0);
}

}  // namespace
