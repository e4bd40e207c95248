/*
 * Tests how graphics start-up picks a back-end, records it in the media context, and falls back or
 * ends the run when set-up fails. SetUpGraphicsBackEnd takes the context and a factory that makes
 * a back-end of a given kind. The tests swap in factories whose back-ends fail on purpose. They
 * then read the context fields and the captured message-box text. Each case builds a fresh
 * TestGame, so no context state or output carries from one case to the next.
 */
#include "media/graphics/backend_setup.h"

#include <gtest/gtest.h>

#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/device/surface_back_ends.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

// A back-end whose set-up fails a given number of times.
class FailingBackEnd final : public GraphicsBackEnd {
  public:
    // failures is how many SetUpGraphics calls on this object return false before one succeeds.
    FailingBackEnd(BackEndKind kind, int failures) : kind_(kind), failures_(failures) {}
    BackEndKind Kind() const override { return kind_; }
    // Post-decrement: with failures 1, the first call sees 1 and fails, and the second sees 0 and
    // succeeds. Every later call also succeeds, because the count only moves further below zero.
    bool SetUpGraphics() override { return failures_-- <= 0; }
    // A colour no real back-end uses, so a test can tell that the context copied its transparent
    // colour from this back-end.
    uint32_t TransparentColour() const override { return 0x123456; }
    int32_t ApplyRenderStates() override { return 0; }
    std::shared_ptr<Picture> LoadPicture(const std::string&, const std::shared_ptr<Picture>&) override {
        return nullptr;
    }
    std::shared_ptr<Picture> LoadParticleTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Picture> ParticleTexture(const std::string&) const override { return nullptr; }
    bool BeginFrame() override { return true; }
    void DrawFrameRect(const Picture&, int, int, int, int, int, int) override {}
    void DrawPointSprites(const Picture*, std::span<const TransformedVertex>,
                          const PointSpriteStyle&) override {}
    void DrawColouredPrimitives(PrimitiveKind, std::span<const TransformedVertex>) override {}
    void EndFrame() override {}
    void ReleaseGraphics() override {}
    // Gives a frame of screen size so a copy has pixels to read; the other drawing calls do
    // nothing.
    void CopyFrame(Frame& frame) override { frame = Frame(kScreenWidth, kScreenHeight); }

  private:
    BackEndKind kind_;
    int failures_;
};

const std::string kDirectXWarning =
    "messagebox: Pellavan | Warning: Could not initialize DirectX. Trying to initialize in normal window "
    "mode. "
    "Contact support@pellavan.example if it does not work properly.\n";
const std::string kGraphicsError =
    "messagebox: Pellavan | Could not initialize graphics. E-mail support@pellavan.example for help.\n";

// The table shows that a non-empty override wins over both flags, even picking DirectDraw with
// DirectX off. With no override, DirectXMode alone gives DirectDraw, DirectXMode together with
// UseDirect3D gives Direct3D, and no DirectX gives GDI.
TEST(GraphicsSetUp, ChoosesTheBackEndFromTheFlagsUnlessOverridden) {
    struct Case {
        const char* override;
        bool directX, direct3D;
        BackEndKind expected;
    };
    for (const Case& c :
         {Case{"", true, false, BackEndKind::DirectDraw}, Case{"", true, true, BackEndKind::Direct3D},
          Case{"", false, true, BackEndKind::Gdi}, Case{"gdi", true, false, BackEndKind::Gdi},
          Case{"direct3d", true, false, BackEndKind::Direct3D},
          Case{"directdraw", false, false, BackEndKind::DirectDraw}}) {
        TestGame game;
        game.context.BackendOverride = c.override;
        game.context.DirectXMode = c.directX;
        game.context.UseDirect3D = c.direct3D;
        // Streaming the case's fields labels a failing row.
        EXPECT_EQ(ChooseBackEnd(game.context), c.expected) << c.override << c.directX << c.direct3D;
    }
}

// What the run can draw comes from the back-end that is set up, and from the start-up choice before there is
// one.
TEST(GraphicsSetUp, TheRunDrawsWithTheCapabilitiesOfTheBackEndInUse) {
    TestGame game;
    game.context.UseDirect3D = true;
    // With no back-end installed, the capabilities follow the start-up choice, so UseDirect3D
    // allows particles before set-up.
    EXPECT_TRUE(game.context.Drawing().particles);
    // Once a back-end is installed, its kind decides the capabilities: here GDI, although
    // UseDirect3D is still true.
    game.context.Graphics = std::make_unique<FailingBackEnd>(BackEndKind::Gdi, 0);
    const DrawingCapabilities gdi = game.context.Drawing();
    EXPECT_FALSE(gdi.particles || gdi.quads || gdi.seeThroughBlits);
    EXPECT_TRUE(gdi.readablePixels);
    game.context.Graphics.reset();
    game.context.UseDirect3D = false;
    const DrawingCapabilities directDraw = game.context.Drawing();
    EXPECT_FALSE(directDraw.particles || directDraw.quads || directDraw.readablePixels);
    EXPECT_TRUE(directDraw.seeThroughBlits);
}

TEST(GraphicsSetUp, SetsTheTransparentColourOfTheBackEndInUse) {
    struct Case {
        const char* override;
        int16_t depth;
        const char* active;
        uint32_t transparent;
        bool directX;
    };
    // Without a factory, set-up returns null but must still fill in the same context fields as
    // with the real factory.
    for (bool withFactory : {false, true}) {
        // At depth 16, DirectDraw's transparent colour becomes 0xCE59 instead of 0xC8C8C8. GDI
        // uses 0 and turns DirectXMode off.
        for (const Case& c :
             {Case{"", 32, "directdraw", 0xC8C8C8, true}, Case{"", 16, "directdraw", 0xCE59, true},
              Case{"gdi", 16, "gdi", 0, false}, Case{"direct3d", 16, "direct3d", 0xC8C8C8, true}}) {
            TestGame game;
            game.context.BackendOverride = c.override;
            game.context.ColourDepth = c.depth;
            auto backEnd =
                SetUpGraphicsBackEnd(game.context, withFactory ? BackEndFactory(CreateBackEnd) : nullptr);
            const std::string what =
                std::string(c.active) + " " + std::to_string(c.depth) + (withFactory ? " made" : "");
            EXPECT_EQ(backEnd != nullptr, withFactory) << what;
            EXPECT_EQ(game.context.ActiveBackEnd, c.active) << what;
            EXPECT_EQ(game.context.TransparentColour, c.transparent) << what;
            EXPECT_EQ(game.context.DirectXMode, c.directX) << what;
            // A set-up that succeeds shows no message box.
            EXPECT_EQ(game.TakeOutput(), "") << what;
        }
    }
}

TEST(GraphicsSetUp, DirectDrawFailingFallsBackToGdiWithAWarning) {
    TestGame game;
    // A DirectDraw back-end given only {24} fails its set-up, as the expected fallback shows.
    // Every other kind comes from the normal factory, so GDI can take over.
    auto factory = [](BackEndKind kind, MediaContext& context) -> std::unique_ptr<GraphicsBackEnd> {
        if (kind == BackEndKind::DirectDraw)
            return std::make_unique<DirectDrawBackEnd>(context, std::vector<int>{24});
        return CreateBackEnd(kind, context);
    };
    auto backEnd = SetUpGraphicsBackEnd(game.context, factory);
    ASSERT_TRUE(backEnd);
    EXPECT_EQ(backEnd->Kind(), BackEndKind::Gdi);
    EXPECT_EQ(game.TakeOutput(), kDirectXWarning);
    EXPECT_EQ(game.context.ActiveBackEnd, "gdi");
    EXPECT_EQ(game.context.TransparentColour, 0u);
    EXPECT_FALSE(game.context.DirectXMode);
    // Falling back to GDI clears full-screen mode as well as DirectX mode.
    EXPECT_FALSE(game.context.FullScreenMode);
}

TEST(GraphicsSetUp, NoUsableModeAtAllEndsTheGame) {
    TestGame game;
    // With empty lists both back-ends fail. The DirectDraw failure's warning comes first, then the
    // graphics error, and the game is asked to exit.
    auto factory = [](BackEndKind kind, MediaContext& context) -> std::unique_ptr<GraphicsBackEnd> {
        if (kind == BackEndKind::DirectDraw)
            return std::make_unique<DirectDrawBackEnd>(context, std::vector<int>{});
        return std::make_unique<GdiBackEnd>(context, std::vector<int>{});
    };
    EXPECT_FALSE(SetUpGraphicsBackEnd(game.context, factory));
    EXPECT_TRUE(game.context.ExitRequested);
    EXPECT_EQ(game.TakeOutput(), kDirectXWarning + kGraphicsError);
}

TEST(GraphicsSetUp, Direct3DRetriesOnTheReferenceDeviceOnceBeforeEnding) {
    // Every back-end the factory makes fails its first `failures` set-ups. At 0 no message
    // appears. At 1 the reference-rasterizer notice appears and set-up succeeds. At 2 the run ends
    // after both messages.
    for (int failures : {0, 1, 2}) {
        TestGame game;
        game.context.UseDirect3D = true;
        auto factory = [failures](BackEndKind kind, MediaContext&) -> std::unique_ptr<GraphicsBackEnd> {
            return std::make_unique<FailingBackEnd>(kind, failures);
        };
        std::unique_ptr<GraphicsBackEnd> backEnd;
        backEnd = SetUpGraphicsBackEnd(game.context, factory);
        EXPECT_EQ(game.context.ExitRequested, failures == 2);
        if (failures < 2) {
            ASSERT_TRUE(backEnd);
            // The context takes the back-end's own transparent colour, not a fixed value for its
            // kind.
            EXPECT_EQ(game.context.TransparentColour, 0x123456u);
        } else {
            EXPECT_FALSE(backEnd);
        }
        std::string expected;
        if (failures >= 1)
            expected +=
                "messagebox: Pellavan | No hardware support found. Switching to reference rasterizer.\n";
        if (failures >= 2)
            expected +=
                "messagebox: Pellavan | No suitable device was found to initialize D3D. Application will now "
                "exit.\n";
        EXPECT_EQ(game.TakeOutput(), expected) << failures;
    }
}

}  // namespace
}  // namespace pellavan
