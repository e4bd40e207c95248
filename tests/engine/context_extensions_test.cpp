#include "engine/context_extensions.h"
#include "engine/generic_game_object.h"
#include "support/test_game.h"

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

struct Marker : ObjectExtension {};

// What the layers above keep on an object goes with everything else the object lets go of.
TEST(ObjectExtensions, AReleasedObjectLetsGoOfThem) {
    testing::TestGame game;
    auto object = std::make_shared<GenericGameObject>(game.context);
    object->Extensions().Get<Marker>();
    ASSERT_FALSE(object->Extensions().Empty());
    object->Release(false);
    EXPECT_TRUE(object->Extensions().Empty());
}

}  // namespace
}  // namespace pellavan
