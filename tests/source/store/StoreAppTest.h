// A test fixture for the store subsystem over the running application (headless, on a 1024 x 768
// desktop screen, time moving only by frames): the program folder holds the currency patterns,
// and helpers play the platform store's answers as the frame loop delivers them, read the purchase
// requests waiting in the application's queue for the platform (or hand them to the store in use, as
// the platform shell does), and find entities by name. The
// platform is one with a payment system, whose answers may come late, unless a test takes it away.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/store/IAPManager.h"
#include "tests/source/store/PurchaseStoreRoad.h"
#include "tests/support/engine/FileBytes.h"
#include "platform/store/IPurchaseStore.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class StoreAppTest : public testsupport::GameSessionTest {
protected:
    static constexpr const char* kCurrencies =
        R"([{"code":"USD","format":"$%s"},{"code":"EUR","format":"%s €"},{"code":"SEK","format":"%s kronor"},)"
        R"({"code":"LONG","format":"Price %s dollars"},{"code":"PCT","format":"%n%s"}])";

    explicit StoreAppTest(const std::string& currencies = kCurrencies)
    {
        SetupScreenInfo(1024, 768, 0);
        WriteProgramText("interface/currencies.json", currencies);
        m_storeBefore = platform::store::InstallPurchaseStore(&m_paymentSystem);
    }
    ~StoreAppTest() override { platform::store::InstallPurchaseStore(m_storeBefore); }

    // The platform's default store from now on: it takes every purchase and answers none.
    void TakeThePaymentSystemAway() { platform::store::InstallPurchaseStore(nullptr); }

    void WriteProgramText(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = m_program.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteBytes(path.string(), std::vector<uint8_t>(text.begin(), text.end()));
    }

    IAPManager& Manager() { return *m_app->GetIAPManager(); }

    // A platform store's answer, delivered as the frame loop delivers it, and one frame.
    void Answer(uint32_t type, float first, float second, const std::string& text)
    {
        GetMessageManager()->SendInputEventWithText(type, first, second, 0, text, 0, TIMER_SYSTEM);
        Frame();
    }

    // The requests for the platform waiting in the application's queue, taken out of it.
    std::vector<OSMessage> TakeRequests()
    {
        std::vector<OSMessage> taken;
        std::deque<OSMessage>* queue = m_app->GetOSMessages();
        taken.assign(queue->begin(), queue->end());
        queue->clear();
        return taken;
    }

    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

    // The platform shell's part, for a test whose store in use answers: the purchase requests waiting
    // in the application's queue go to the store, and its answers come back as the frame loop
    // delivers them.
    void ServeTheStore() { ServePurchaseStore(*m_app); }

private:
    platform::store::ScriptedPurchaseStore m_paymentSystem;
    platform::store::IPurchaseStore* m_storeBefore = nullptr;
};
