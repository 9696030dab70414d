// The load/save cache: one bound object per class and descriptor, loads and
// saves with their notifications, the collector dropping bound objects and
// an owner letting one go.
#include "lang/LangRcStr.h"
#include "lang/LsmDataObj.h"
#include "lang/LsmExcept.h"
#include "lang/LsmStream.h"
#include "lang/testsupport/MemLsmDsc.h"

#include "base/QnLittleEndian.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A data object stored as one little-endian 32-bit number.
class NumberData : public QnLsmDataObj {
public:
    // The base class is given 0; the fields below are the only state the tests read or set.
    NumberData() : QnLsmDataObj(0) {}
    int32_t value = 0;
    int lossy = 0;          // what SaveData answers
    // Set to make SaveData throw after the four bytes are written, so the descriptor sees a save
    // that opened its stream and then failed.
    bool failSave = false;
    // Counts LoadData calls over every instance of both classes; a count that stays at 1 across
    // two requests shows the second was served from the bound object without reading. SetUp clears
    // it for each test.
    static inline int loads = 0;
    // Makes LoadData throw even when four bytes were read; being static it holds for every request
    // until reset, so SetUp and the failing-load test clear it.
    static inline bool failLoad = false;

protected:
    // The count rises before the read, so a load that throws is still counted.
    void LoadData(const PpQnLsmDsc& dsc, QnProcessControl*) override
    {
        ++loads;
        QnLsmStream stream(dsc, QnLsmDsc::DH_READ);
        uint8_t bytes[4];
        // A short read, as from storage with fewer than four bytes, and the failLoad switch both
        // raise a std::runtime_error that the tests expect to leave the request unchanged.
        if (stream->Read(bytes, 4) != 4 || failLoad)
            throw std::runtime_error("truncated number");
        // Decodes the little-endian word and casts to signed, so negative values come back as
        // written.
        value = int32_t(QnGetLE32(bytes));
    }
    // Opens in create mode, writes the value, then returns lossy; the tests show 0 binds this
    // object to the descriptor and any other value leaves the descriptor free.
    int SaveData(const PpQnLsmDsc& dsc, QnProcessControl*) const override
    {
        QnLsmStream stream(dsc, QnLsmDsc::DH_CREATE);
        uint8_t bytes[4];
        QnPutLE32(bytes, uint32_t(value));
        stream->Write(bytes, 4);
        if (failSave)
            throw std::runtime_error("disk full");
        return lossy;
    }
};

// A second class over the same bytes.
class OtherData : public NumberData {};

// A factory per class lets a request by that class's type_info create an instance; a class with
// none, like Unregistered below, raises QnTypeIdExcept.
const QnLsmDataObjFactory<NumberData> numberFactory;
const QnLsmDataObjFactory<OtherData> otherFactory;

// Same four-byte layout as SaveData, so the tests can compare stored bytes directly; Bytes(99)
// gives {99, 0, 0, 0}.
std::vector<uint8_t> Bytes(int32_t v)
{
    std::vector<uint8_t> b(4);
    QnPutLE32(b.data(), uint32_t(v));
    return b;
}

class LsmTest : public ::testing::Test {
protected:
    // The static switches outlive each test, so they are reset here; every test starts from a new
    // in-memory descriptor holding 42.
    void SetUp() override
    {
        NumberData::loads = 0;
        NumberData::failLoad = false;
        dsc = QnMemLsmDsc::Make("pic.dib");
        dsc->SetBytes(Bytes(42));
    }
    // Either loads a new object through the registered factory or hands back the one already bound
    // to the descriptor for that class.
    PpQnLsmDataObj Request(const std::type_info& type = typeid(NumberData))
    {
        return PpQnLsmDataObj(type, PpQnLsmDsc(dsc), nullptr);
    }
    // Casts without checking; both classes used here derive from NumberData.
    static int32_t ValueOf(const PpQnLsmDataObj& obj) { return static_cast<NumberData*>(obj.Get())->value; }
    // The object is not bound to any descriptor, which is what the save tests and the unbinding of
    // another object rely on.
    static QnPp<NumberData> MakeNumber(int32_t v)
    {
        QnPp<NumberData> n = QnCreate<NumberData>();
        n->value = v;
        return n;
    }
    int Save(const QnPp<NumberData>& obj) { return obj->Save(PpQnLsmDsc(dsc), nullptr); }

    // Tests may replace it with another descriptor; Request and Save use whatever it holds at the
    // time.
    PpQnMemLsmDsc dsc;
};

// Only QnLsmExcept is caught, so any other exception fails the test; a call that raises nothing
// yields a fixed text that no expected message matches.
template <class F>
std::string LsmMessage(F f)
{
    try {
        f();
    } catch (const QnLsmExcept& e) {
        return e.what();
    }
    return "(nothing raised)";
}

} // namespace

TEST_F(LsmTest, TwoRequestsForOneClassGiveOneObjectReadOnce)
{
    PpQnLsmDataObj a = Request();
    PpQnLsmDataObj b = Request();
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(ValueOf(a), 42);
    EXPECT_EQ(NumberData::loads, 1);
    // The second request logs its begin and end with no Open, so it found the bound object without
    // reading; the first EndLoad's 0 means no error.
    EXPECT_EQ(dsc->events, (std::vector<std::string>{"BeginLoad 0", "Open 0", "EndLoad 0", "BeginLoad 1", "EndLoad 0"}));
    EXPECT_TRUE(dsc->IsAssociated());
}

TEST_F(LsmTest, TwoClassesGiveTwoBoundObjects)
{
    PpQnLsmDataObj a = Request(typeid(NumberData));
    PpQnLsmDataObj b = Request(typeid(OtherData));
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(typeid(*b.Get()), typeid(OtherData));
    EXPECT_EQ(dsc->FindBound(typeid(NumberData)).Get(), a.Get());
    EXPECT_EQ(dsc->FindBound(typeid(OtherData)).Get(), b.Get());
}

TEST_F(LsmTest, OrdinaryCollectionKeepsTheBoundObjectAsACache)
{
    QnLsmDataObj* first = Request().Get();
    // The temporary pointer is gone before this collection, yet DF_FIX keeps the bound object.
    QnObj::CollectGarbage(QnObj::DF_FIX, -1);
    EXPECT_EQ(Request().Get(), first);
    EXPECT_EQ(NumberData::loads, 1);
}

TEST_F(LsmTest, DroppedObjectIsReloadedOnTheNextRequest)
{
    Request();
    int32_t dropped = 0;
    // DF_DISCARD drops the unheld bound object and reports one dropped.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1, nullptr, &dropped);
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));

    // Changed storage proves the next request reads again instead of reviving the old object.
    dsc->SetBytes(Bytes(7));
    PpQnLsmDataObj again = Request();
    EXPECT_EQ(NumberData::loads, 2);
    EXPECT_EQ(ValueOf(again), 7);
    EXPECT_EQ(dsc->FindBound(typeid(NumberData)).Get(), again.Get());
}

// An owner that needs the bound object no longer lets it go, and the next
// request loads it again; another object of the class lets nothing go.
TEST_F(LsmTest, UnboundObjectIsLoadedAgainOnTheNextRequest)
{
    const PpQnLsmDataObj first = Request();
    // An object of the same class that is not the bound one leaves the binding as it is.
    dsc->Unbind(MakeNumber(42).Get(), 0);
    EXPECT_EQ(dsc->FindBound(typeid(NumberData)).Get(), first.Get());
    EXPECT_TRUE(dsc->Unbind(first.Get(), 0));
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));
    EXPECT_NE(Request().Get(), first.Get());
    EXPECT_EQ(NumberData::loads, 2);
}

// An owner that may ask again lets the bound object go only when the
// descriptor can give it again as it was; one that will not ask again lets
// it go without asking the descriptor.
TEST_F(LsmTest, AnOwnerThatMayAskAgainLetsGoOnlyWhatTheDescriptorKeeps)
{
    struct Case {
        int again;
        int keeps;
        bool letGo;
        std::vector<std::string> asked;
    };
    // Each case gives whether the owner may ask again, whether the descriptor keeps the data,
    // whether the bound object is let go and what the descriptor was asked.
    for (const Case& c : {Case{1, 1, true, {"Keep"}}, Case{1, 0, false, {"Keep"}}, Case{0, 0, true, {}}}) {
        SCOPED_TRACE(testing::Message() << c.again << " " << c.keeps);
        const PpQnLsmDataObj first = Request();
        dsc->keeps = c.keeps;
        dsc->events.clear();
        // Another object of the class asks nothing.
        EXPECT_TRUE(dsc->Unbind(MakeNumber(42).Get(), c.again));
        EXPECT_EQ(dsc->Unbind(first.Get(), c.again), c.letGo);
        EXPECT_EQ(dsc->events, c.asked);
        EXPECT_EQ(dsc->FindBound(typeid(NumberData)).Get(), c.letGo ? nullptr : first.Get());
        // Unbinding with 0 lets the object go, so the next case starts with a fresh load.
        dsc->Unbind(first.Get(), 0);
    }
}

TEST_F(LsmTest, HeldObjectStaysBoundThroughACacheDrop)
{
    PpQnLsmDataObj held = Request();
    // A held pointer keeps the object bound even through a discarding collection.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    EXPECT_EQ(Request().Get(), held.Get());
    EXPECT_EQ(NumberData::loads, 1);
}

TEST_F(LsmTest, FailingLoadBindsNothing)
{
    NumberData::failLoad = true;
    EXPECT_THROW(Request(), std::runtime_error);
    // The end notification carries 1 for the error, and no binding or association remains.
    EXPECT_EQ(dsc->events.back(), "EndLoad 1");
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));
    EXPECT_FALSE(dsc->IsAssociated());

    // Missing storage: the stream's own error passes on the same way.
    PpQnMemLsmDsc missing = QnMemLsmDsc::Make("gone.dib");
    EXPECT_THROW(PpQnLsmDataObj(typeid(NumberData), PpQnLsmDsc(missing), nullptr), QnExcept);
    EXPECT_EQ(missing->events.back(), "EndLoad 1");

    NumberData::failLoad = false;
    EXPECT_EQ(ValueOf(Request()), 42);
}

TEST_F(LsmTest, UnknownClassRaisesAndLeavesTheDescriptorAlone)
{
    class Unregistered : public NumberData {};
    // A local class has no factory, so the request fails before the descriptor is told anything.
    EXPECT_THROW(Request(typeid(Unregistered)), QnTypeIdExcept);
    EXPECT_TRUE(dsc->events.empty());
    EXPECT_FALSE(dsc->IsAssociated());
}

TEST_F(LsmTest, NullDescriptorRaisesMessage1024)
{
    const std::string text = "Bad descriptor to load/save data";
    // Both loading and saving check the descriptor first and raise the same QnLsmExcept text.
    EXPECT_EQ(LsmMessage([] { PpQnLsmDataObj(typeid(NumberData), PpQnLsmDsc(), nullptr); }), text);
    QnPp<NumberData> n = MakeNumber(1);
    EXPECT_EQ(LsmMessage([&] { n->Save(PpQnLsmDsc(), nullptr); }), text);
}

TEST_F(LsmTest, ExactSaveBindsAndASecondSaveWritesNothing)
{
    PpQnMemLsmDsc fresh = QnMemLsmDsc::Make("new.dib");
    dsc = fresh;
    QnPp<NumberData> n = MakeNumber(99);
    EXPECT_EQ(Save(n), 0);
    EXPECT_EQ(dsc->Bytes(), Bytes(99));
    EXPECT_TRUE(dsc->IsAssociated());
    EXPECT_EQ(dsc->FindBound(typeid(NumberData)).Get(), n.Get());

    // The object is already bound, so the second save skips writing: opens stays at 1 and the log
    // has no second Open.
    EXPECT_EQ(Save(n), 0);
    EXPECT_EQ(dsc->opens, 1);
    EXPECT_EQ(dsc->events, (std::vector<std::string>{"BeginSave 0", "Open 1", "EndSave 0 0", "BeginSave 1", "EndSave 0 0"}));

    // A request now gives the saved object without reading.
    EXPECT_EQ(Request().Get(), n.Get());
    EXPECT_EQ(NumberData::loads, 0);
}

TEST_F(LsmTest, LossySaveLeavesTheDescriptorFreeAndWritesAgain)
{
    QnPp<NumberData> n = MakeNumber(5);
    n->lossy = 3;
    // Lossy result 3 comes back to the caller and leaves no association, so the next save opens
    // and writes again, making opens 2.
    EXPECT_EQ(Save(n), 3);
    EXPECT_EQ(dsc->events, (std::vector<std::string>{"BeginSave 0", "Open 1", "EndSave 0 3"}));
    EXPECT_FALSE(dsc->IsAssociated());
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));

    n->value = 6;
    EXPECT_EQ(Save(n), 3);
    EXPECT_EQ(dsc->opens, 2);
    EXPECT_EQ(dsc->Bytes(), Bytes(6));
}

TEST_F(LsmTest, SaveOfAnotherObjectToAnAssociatedDescriptorIsRefused)
{
    PpQnLsmDataObj loaded = Request();
    QnPp<NumberData> other = MakeNumber(1);
    EXPECT_EQ(LsmMessage([&] { Save(other); }), "Can't write data to descriptor associated with any data");
    EXPECT_EQ(dsc->Bytes(), Bytes(42)); // nothing written
}

TEST_F(LsmTest, SaveAfterTheBoundObjectWasDroppedIsRefused)
{
    {
        QnPp<NumberData> first = MakeNumber(1);
        ASSERT_EQ(Save(first), 0);
    }
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));
    QnPp<NumberData> second = MakeNumber(2);
    EXPECT_EQ(LsmMessage([&] { Save(second); }), "Can't write data to descriptor associated with any data");
    // The stored data is still there to be loaded.
    EXPECT_EQ(ValueOf(Request()), 1);
}

TEST_F(LsmTest, FailingSaveBindsNothing)
{
    PpQnMemLsmDsc fresh = QnMemLsmDsc::Make("new.dib");
    dsc = fresh;
    QnPp<NumberData> n = MakeNumber(8);
    n->failSave = true;
    EXPECT_THROW(Save(n), std::runtime_error);
    EXPECT_EQ(dsc->events.back(), "EndSave 1 0");
    EXPECT_FALSE(dsc->IsAssociated());
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));
}

namespace {

// A descriptor whose end of a save fails, as a commit after the write can.
class FailingCommitDsc : public QnMemLsmDsc {
public:
    // The base end is called first so the event is still logged before the commit error is raised.
    void EndSave(int error, int lossy) override
    {
        QnMemLsmDsc::EndSave(error, lossy);
        QnExcept e("commit failed", "LsmTest", __LINE__);
        e.raise();
    }

protected:
    // The constructor is protected, so QnCreate reaches it through this friend.
    friend struct ::QnObjCreator;
    FailingCommitDsc() : QnMemLsmDsc("commit.dib", 0) {}
};

} // namespace

TEST_F(LsmTest, FailedEndOfASaveReachesTheSaverAndBindsNothing)
{
    QnPp<FailingCommitDsc> failing = QnCreate<FailingCommitDsc>();
    dsc = failing;
    QnPp<NumberData> n = MakeNumber(8);
    try {
        Save(n);
        // Reached only if the exception from EndSave was swallowed.
        ADD_FAILURE() << "the failed commit was taken for a save";
    } catch (const QnExcept& e) {
        EXPECT_STREQ(e.what(), "commit failed");
    }
    EXPECT_FALSE(dsc->IsAssociated());
    EXPECT_FALSE(dsc->FindBound(typeid(NumberData)));

    // While the save's own error unwinds, that error is the one that arrives.
    n->failSave = true;
    // Here SaveData throws first, and the test expects that std::runtime_error to arrive rather
    // than the commit error raised during unwinding.
    EXPECT_THROW(Save(n), std::runtime_error);
    EXPECT_EQ(dsc->events.back(), "EndSave 1 0");
}

TEST_F(LsmTest, UnreachedDescriptorGoesWithItsBoundObject)
{
    Request();
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    // Counted after the discard, with the descriptor still held by the fixture.
    const int32_t before = QnObj::GetTotalNumberOfObjects();
    Request();
    dsc.Reset();
    // With the fixture's reference gone, nothing reaches the descriptor or the newly bound object,
    // so both are freed and the total ends one below the count taken before, since the bound
    // object was not in it.
    EXPECT_EQ(QnObj::CollectGarbage(QnObj::DF_FIX, -1), 2);
    EXPECT_EQ(QnObj::GetTotalNumberOfObjects(), before - 1);
}

TEST(LsmStream, HoldsAndDuplicatesItsHandle)
{
    // Without a descriptor the stream holds no handle, and copying it stays empty.
    QnLsmStream none(QnLsmDsc::DH_READ);
    EXPECT_EQ(none.Get(), nullptr);
    QnLsmStream copyOfNone(none);
    EXPECT_EQ(copyOfNone.Get(), nullptr);

    PpQnMemLsmDsc dsc = QnMemLsmDsc::Make("a");
    dsc->SetBytes({1, 2, 3, 4});
    QnLsmStream s(PpQnLsmDsc(dsc), QnLsmDsc::DH_READ);
    uint8_t b[2];
    EXPECT_EQ(s->Read(b, 2), 2u);
    // Copying duplicates the handle: a different object that keeps the position 2.
    QnLsmStream dup(s);
    EXPECT_NE(dup.Get(), s.Get());
    EXPECT_EQ(dup->Tell(), 2u);
    // Only two bytes remain after position 2, so the read returns 2 and b holds {3, 4}.
    EXPECT_EQ(dup->Read(b, 4), 2u);
    EXPECT_EQ(b[1], 4);
    // Seeking to the end returns the size, 4; back to the beginning returns 0.
    EXPECT_EQ(dup->SeekToEnd(), 4u);
    EXPECT_EQ(dup->SeekToBegin(), 0u);

    none = PpQnLsmDsc(dsc); // opens in its own mode
    EXPECT_NE(none.Get(), nullptr);
    EXPECT_EQ(dsc->events.back(), "Open 0");
    none = copyOfNone;      // releases, takes the empty one
    EXPECT_EQ(none.Get(), nullptr);
}
