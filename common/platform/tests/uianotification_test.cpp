// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// On Windows every announcement is also raised as a UI Automation
// notification on the window's host provider, for NVDA and Narrator; the
// entry points of UIAutomationCore are replaced here by recorders.

#include "platform/announcement.h"
#include "platform/label.h"
#include "platform/uianotification.h"
#include "platform/window.h"
#include "testing/announcements.h"

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The provider UI Automation would host for a native window: only counted.
class FakeHostProvider : public IRawElementProviderSimple
{
public:
    // Starts at one, the fixture's own reference, so balanced AddRef and Release calls bring it
    // back to one.
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Only counts and never deletes: the object is a member of the fixture and is destroyed with
    // it, whatever the count.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **provider) override
    {
        *provider = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        VariantInit(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **provider) override
    {
        *provider = nullptr;
        return S_OK;
    }
};

// One call of recordRaise. The provider is kept without a reference of its own, only to compare
// its address.
struct Raised
{
    IRawElementProviderSimple *provider;
    int kind;
    int processing;
    QString text;
};

// The replaced entry points are plain function pointers and carry no state, so they reach the
// running test through these variables, which SetUp sets afresh each time.
FakeHostProvider *hostProvider = nullptr;
HWND hostedWindow = nullptr;
std::vector<Raised> raised;

HRESULT WINAPI fakeHostProviderFromHwnd(HWND window, IRawElementProviderSimple **provider)
{
    hostedWindow = window;
    // The caller owns the reference it gets through the out parameter; raiseUiaNotification gives
    // it back with Release after raising.
    hostProvider->AddRef();
    *provider = hostProvider;
    return S_OK;
}

HRESULT WINAPI recordRaise(IRawElementProviderSimple *provider, int kind, int processing, BSTR text, BSTR)
{
    // The text is copied because raiseUiaNotification frees the BSTR as soon as this call returns.
    raised.push_back({provider, kind, processing, QString::fromWCharArray(text, int(SysStringLen(text)))});
    return S_OK;
}

class UiaNotificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before the table is overwritten below: uiaNotificationCalls returns one static
        // table, which outlives the test, and TearDown puts this copy back.
        saved = kit::uiaNotificationCalls();
        hostProvider = &provider;
        raised.clear();
        hostedWindow = nullptr;
        kit::uiaNotificationCalls() = {fakeHostProviderFromHwnd, recordRaise};
        // raiseUiaNotification returns early for a window not yet created, so without this nothing
        // would be recorded.
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { kit::uiaNotificationCalls() = saved; }

    kit::UiaNotificationCalls saved;
    FakeHostProvider provider;
    // Declared before the label, whose initialiser calls window.client(). The size in twips is
    // divided by 15 and truncated: 3000 by 2000 gives 200 by 133 pixels.
    kit::Window window{QStringLiteral("Form1"), QStringLiteral("Окно"), 3000, 2000};
    kit::Label *label = new kit::Label(window.client(), QStringLiteral("Label1"));
};

TEST_F(UiaNotificationTest, EachAnnouncementIsRaisedWithItsTextOnTheWindowsProvider)
{
    kit::announce(label, QStringLiteral("ЛЁГКИЕ взято"));
    kit::announce(label, QStringLiteral("ЛЁГКИЕ в коробке 3"));

    // An assertion that ends the test, since the indexing below needs both entries.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].text, QStringLiteral("ЛЁГКИЕ взято"));
    EXPECT_EQ(raised[1].text, QStringLiteral("ЛЁГКИЕ в коробке 3"));
    for (const Raised &call : raised) {
        EXPECT_EQ(call.provider, &provider);
        EXPECT_EQ(call.kind, kit::kNotificationKindActionCompleted);
        EXPECT_EQ(call.processing, kit::kNotificationProcessingImportantMostRecent);
    }
    EXPECT_EQ(hostedWindow, reinterpret_cast<HWND>(window.winId())) << "the label's own window";
    // Two announcements take the count from 1 to 2 and back twice; a missed Release would leave it
    // higher.
    EXPECT_EQ(provider.references, 1u) << "each provider taken is released";
}

TEST_F(UiaNotificationTest, NothingIsRaisedWhereTheLibraryLacksTheNotification)
{
    // A null pointer is how the table tells that the library lacks an entry point. The host
    // provider stays replaced, so only the missing notification stops the call.
    kit::uiaNotificationCalls().raiseNotificationEvent = nullptr;
    kit::announce(label, QStringLiteral("СЕРДЦЕ взято"));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(kit::tests::lastAnnouncement(&window), QStringLiteral("СЕРДЦЕ взято"))
        << "still told to the tree";
}

} // namespace
