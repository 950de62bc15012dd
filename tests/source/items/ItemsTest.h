// The fixture of the item tests: headless services (log lines recorded, files in a fresh save
// folder) and the process-wide item database filled from a builder. The server's protocol number
// goes back to none (0) after each test.
#pragma once

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"

#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

class ItemsTest : public testsupport::HeadlessTest {
protected:
    ~ItemsTest() override { SetServerProtocolVersion(0); }

    // Makes the built database the game's.
    static void LoadItems(const testsupport::ItemsDatBuilder& builder)
    {
        ASSERT_TRUE(builder.LoadInto(*GetItemInfoManager()));
    }

    static const ItemInfo& Item(int32_t id)
    {
        const ItemInfo* item = GetItemInfoManager()->GetItem(id);
        EXPECT_NE(item, nullptr) << "item " << id;
        static const ItemInfo kMissing;
        return item != nullptr ? *item : kMissing;
    }
};
