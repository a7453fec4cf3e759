// Every Linux backend's table fills every entry of the contract, with its own function or the
// window tree's, so that the program never calls through an empty entry.
#include <gtest/gtest.h>

#include "platform/linux/backend_tables.h"

TEST(BackendTables, EveryEntryIsFilled) {
    for (const BackendTable* table : {&wayland::kTable, &x11::kTable}) {
        SCOPED_TRACE(table->name);
#define VESTRIMO_EXPECT_ENTRY(tag, type, entry, parameters, arguments) \
    EXPECT_NE(table->entry, nullptr) << #entry;
        VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_EXPECT_ENTRY, )
#undef VESTRIMO_EXPECT_ENTRY
        EXPECT_NE(table->StartWindowSystem, nullptr) << "StartWindowSystem";
        EXPECT_NE(table->present, nullptr) << "present";
    }
}
