#include "engine/context_extensions.h"

#include <gtest/gtest.h>

#include <string>

namespace pellavan {
namespace {

struct Counter : ContextExtension {
    int count = 0;
};
struct Name : ContextExtension {
    std::string text;
};

// Each type has one extension, made on first use and kept, apart from the extensions of other types.
TEST(ContextExtensions, OneExtensionOfEachTypeIsMadeOnFirstUseAndKept) {
    ContextExtensions extensions;
    EXPECT_EQ(extensions.Find<Counter>(), nullptr);
    extensions.Get<Counter>().count = 3;
    extensions.Get<Name>().text = "bear";
    EXPECT_EQ(extensions.Get<Counter>().count, 3);
    ASSERT_NE(extensions.Find<Counter>(), nullptr);
    EXPECT_EQ(extensions.Find<Counter>(), &extensions.Get<Counter>());
    EXPECT_EQ(extensions.Find<Name>()->text, "bear");
}

}  // namespace
}  // namespace pellavan
