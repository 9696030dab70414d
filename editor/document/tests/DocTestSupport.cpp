/*
 * Shared helpers for the document tests. DocTest::SetUp installs the document host and a
 * message-box hook, which records each text and answers from the answers queue; TearDown removes
 * both and deletes the per-test folder. EditExpr wraps a picture in a call to a registered builtin
 * that writes one byte, so tests can make an edit and then find it again with BlueAt00. Pattern
 * builds the source pictures, and NewFromExpression opens a document from one.
 */
#include "DocTestSupport.h"

#include "framework/CmdUI.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "editor/builtins/BuiltinRegistration.h"
#include "editor/builtins/CheckedCast.h"
#include "framework/Clipboard.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "lang/FlInt.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"
#include "platform/Dib.h"

namespace doctest {

namespace {

PpQnExpr TestEditFunction(QnMachineContext& m, int, QnEvalControl*)
{
    // Argument 1 must be a picture and argument 2 an integer; QnCheckedCast is given "test" and
    // the line number for its error.
    const PpQnPicture source = QnCheckedCast<QnPicture>(QnValueOf(*m.arg_get(1)), "test", __LINE__);
    const int32_t value = QnCheckedCast<QnFlInt>(QnValueOf(*m.arg_get(2)), "test", __LINE__)->Value();
    PpQnPicture result(source, 1);
    QnRect tile;
    const PpQnPixBuf buf = result->GetAccessToBuffer(0, QnPoint{0, 0}, &tile);
    // Only the first byte of row 0 in the tile holding (0,0) changes, so each edit differs from
    // its source by exactly one sample.
    buf->Row(0)[0] = uint8_t(value);
    return PpQnExpr(PpQnFlVal(result));
}

}  // namespace

std::string FakeHost::WriteClipboardDibToTempFile()
{
    const auto dib = fw::Clipboard::GetDib();
    std::string error;
    const auto layout = dib ? platform::ReadDibLayout(*dib, &error) : std::nullopt;
    // If the clipboard holds no DIB, or its layout cannot be read, the base host's behaviour is
    // used instead.
    if (!layout)
        return CLdDocumentHost::WriteClipboardDibToTempFile();
    platform::BITMAPFILEHEADER header;
    header.bfSize = uint32_t(platform::BITMAPFILEHEADER::kSize + dib->size());
    // The file header goes in front of the clipboard bytes, so both the size and the offset to the
    // pixel bits grow by the header's size.
    header.bfOffBits = uint32_t(platform::BITMAPFILEHEADER::kSize + layout->bitsOffset);
    uint8_t head[platform::BITMAPFILEHEADER::kSize];
    header.Write(head);
    std::ofstream out(clipboardFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(reinterpret_cast<const char*>(dib->data()), std::streamsize(dib->size()));
    return clipboardFile;
}

PpQnExpr EditExpr(const PpQnExpr& picture, int32_t value)
{
    // Static, so the builtin is registered once and reused by every later call.
    static BuiltinSlot slot(TestEditFunction, 2);
    return PpQnExpr(PpQnExpr(PpQnExpr(slot.Id(), -1), picture), PpQnExpr(PpQnFlVal(value)));
}

int BlueAt00(const CLodo40Doc& doc)
{
    return int(doc.GetPixelColor(QnPoint{0, 0}) >> 16);
}

// Each channel wraps modulo 256; for example, x=40 gives 280, stored as 24.
PpQnPicture Pattern(int32_t width, int32_t height)
{
    PpQnPicture p(width, height, WA_RGB24, nullptr);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            row[size_t(3 * x)] = uint8_t(x * 7);
            row[size_t(3 * x + 1)] = uint8_t(y * 11);
            row[size_t(3 * x + 2)] = uint8_t((x + y) * 5);
        }
        // Rows are written bottom-up: with height 9, pattern row 0 lands in picture row 8.
        p->SetRow(0, 0, height - 1 - y, row.data());
    }
    return p;
}

void DocTest::SetUp()
{
    LdSetDocumentHost(&host);
    fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
        messages.push_back(r.text);
        // Once the queue is empty, every further box is answered with OK.
        if (answers.empty())
            return fw::IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // One folder: a parameterised test's name holds a slash.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder = std::filesystem::temp_directory_path() / ("qndoc-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(folder);
}

void DocTest::TearDown()
{
    // The hooks capture this, so they must be cleared before the fixture is destroyed.
    fw::SetMessageBoxHook({});
    fw::SetDialogHook({});
    LdSetDocumentHost(nullptr);
    std::filesystem::remove_all(folder);
}

bool CommandEnabled(CLodo40Doc& doc, uint32_t id)
{
    struct Probe : fw::CmdUI {
        using fw::CmdUI::CmdUI;
        void Enable(bool on) override { enabled = on; }
        // Starts as true, so an update handler that never calls Enable counts as enabling the
        // command.
        bool enabled = true;
    } probe(id);
    EXPECT_TRUE(doc.OnCmdMsg(id, fw::CmdCode::UpdateUI, &probe)) << "no update handler for " << id;
    return probe.enabled;
}

void DocTest::NewFromExpression(CLodo40Doc& doc, const PpQnExpr& expr)
{
    host.request = NewDocumentRequest{NewDocumentRequest::Expression, {}, expr, "New"};
    ASSERT_TRUE(doc.OnNewDocument());
    // The request is reset so that a later new document does not reuse this expression.
    host.request = NewDocumentRequest{};
}

}  // namespace doctest
