#include "shared/RegistryFields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Registry.h"

namespace lmv {
namespace {

struct Record {
    std::int32_t Count = 0;
    std::string Name;
};

const std::vector<TFieldDef<Record>>& Table() {
    static const std::vector<TFieldDef<Record>> table = {
        Field<&Record::Count>("Count", TStoredAs::Integer, TWriteMode::Full),
        Field<&Record::Name>("Name", TStoredAs::String, TWriteMode::Full),
    };
    return table;
}

// A group writes only what the key does not already hold; what it holds is
// judged inside the group, never from values read before it began, which
// another writer may have changed since.
TEST(RegistryFields, AGroupRewritesWhatAnotherWriterChangedAfterItWasRead) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("K", "Count", 1));
    ASSERT_TRUE(registry.WriteString("K", "Name", "a"));
    RegistryFields fields(registry, "K");
    Record record;
    fields.ReadAll(Table(), record);
    ASSERT_EQ(record.Count, 1);
    ASSERT_TRUE(Registry().WriteInteger("K", "Count", 5));
    ASSERT_TRUE(Registry().WriteInteger("K", "Name", 7));  // another type under the same name
    {
        Registry::Transaction group(registry);
        fields.WriteAll(Table(), record, TWriteMode::Full);
        ASSERT_TRUE(group.Commit());
    }
    EXPECT_FALSE(fields.Failed());
    EXPECT_EQ(Registry().ReadInteger("K", "Count"), 1);
    EXPECT_EQ(Registry().ReadString("K", "Name"), "a");
    // Written twice in one group, the later value stands.
    {
        Registry::Transaction group(registry);
        RegistryFields grouped(registry, "K");
        record.Count = 2;
        grouped.WriteAll(Table(), record, TWriteMode::Full);
        record.Count = 1;
        grouped.WriteAll(Table(), record, TWriteMode::Full);
        ASSERT_TRUE(group.Commit());
    }
    EXPECT_EQ(Registry().ReadInteger("K", "Count"), 1);
}

}  // namespace
}  // namespace lmv
