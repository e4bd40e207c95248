#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/access_spots.h"
#include "engine/forwarding_object.h"
#include "engine/region.h"
#include "games/puzzle/kept_shapes.h"
#include "media/graphics/graphics_backend.h"

namespace pellavan {

class PuzzlePieceMemento;
class DataFileReader;
class ParticleEffect;

// The pipe puzzle: a 12 x 8 board of cells with pieces on it. The child places and drags pieces and starts
// the puzzle; every 100 ms the light and matter items move and react to the pieces they touch, and an item
// that reaches a goal with the right layers solves it.
class PuzzleObject : public ForwardingObject, public AccessSpots {
  public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kCellSize = 48;
    static constexpr int kBoardLeft = 75;
    static constexpr int kBoardTop = 90;
    static constexpr int64_t kStepMs = 100;

    explicit PuzzleObject(EngineContext& context);
    ~PuzzleObject() override;

    void LoadObject(LoadRequest& request) override;
    void TurnOn() override;
    void TurnOff() override;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) override;
    void Refresh(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectXDD(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectX(int16_t offsetX, int16_t offsetY) override;
    void Release(bool finalRelease) override;
    ObjectReport Report() const override;

    // One simulation step; the update timer calls it.
    void UpdateGameData();
    uint32_t PuzzleUpdateTimerID() const { return m_nPuzzleUpdateTimerID; }
    const std::vector<GameObjectPtr>& Pieces() const { return m_colPieces; }
    const std::vector<std::shared_ptr<PuzzlePieceMemento>>& InitialMementos() const { return m_colInitial; }
    const std::vector<std::string>& HeaderValues() const { return m_strHeader; }
    int CurrentCell() const { return m_nCurrentCell; }
    // The board's cells, each a thing a child without a mouse can choose.
    std::vector<AccessSpot> Spots(int left, int top) override;
    const Region& Cell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    bool Dragging() const { return m_bDragging; }
    bool Placing() const { return m_bPlacing; }
    const GameObjectPtr& HeldPiece() const { return m_ptrHeld; }
    bool SolvedNotified() const { return m_bSolvedNotified; }
    const std::vector<TransformedVertex>& BoardVertices() const { return m_boardVertices; }
    const std::vector<TransformedVertex>& AreaVertices() const { return m_areaVertices; }
    // How many times the board's grid and area were drawn into a picture of their own.
    int BoardPicturesDrawn() const { return m_boardPicture.TimesMade(); }
    // The puzzle's own celebration fireworks, drawn over the board and its pieces.
    const std::vector<std::shared_ptr<ParticleEffect>>& Effects() const { return m_colEffects; }
    // Whether an item's layers satisfy a goal: the same number, and in the same order when the goal's
    // subtype is "ordered", else each of the item's among the goal's.
    static bool LayersMatch(const PuzzlePieceMemento& item, const PuzzlePieceMemento& goal);
    // Makes a piece of that type on this puzzle, named after the piece counter; nothing when it cannot.
    GameObjectPtr MakePiece(const std::string& type);

  private:
    enum class RuleResult { Next, End };

    bool ReadPuzzleFile(const std::string& path);
    bool ReadPieceRecord(DataFileReader& reader, bool& finished);
    void BuildCells();
    void BuildBoardVertices();
    std::string PuzzleFileName(const LoadRequest& request);

    void Start();
    void Stop();
    void Reset();
    void Drop();
    void PlaceNewPiece(const std::string& action);
    void PickUp(int16_t X, int16_t Y);
    void ExplainPieces(int16_t X, int16_t Y);
    void NotifyUp(const std::string& message);
    void SendInner(const std::string& message);
    void DrawBoard();
    void DrawTarget(GraphicsBackEnd& graphics);

    RuleResult ApplyRule(GameObject& item, PuzzlePieceMemento& info, GameObject& piece);
    void Celebrate(GameObject& piece);
    void Beep();
    void Success(GameObject& goal);
    friend struct PuzzleRules;

    std::vector<std::string> m_strHeader;
    std::vector<GameObjectPtr> m_colPieces;
    std::vector<std::shared_ptr<PuzzlePieceMemento>> m_colInitial;
    std::array<Region, kCells> m_cells{};
    int m_nCurrentCell = -1;
    bool m_bDragging = false;
    bool m_bPlacing = false;
    GameObjectPtr m_ptrHeld;
    int m_nPieceCounter = 0;
    uint32_t m_nPuzzleUpdateTimerID = 0;
    bool m_bSolvedNotified = false;
    bool m_bSolved = false;
    int16_t m_nBoardLeft = 0, m_nBoardTop = 0;
    int16_t m_nAreaRows = 0, m_nAreaColumns = 0;  // header values 3 and 4, kept on the board
    std::vector<TransformedVertex> m_boardVertices;
    std::vector<TransformedVertex> m_areaVertices;
    KeptShapes m_boardPicture;  // the grid and the area, made again when the board is built
    // The target under a piece tool or a dragged piece, a picture for each place it has been, as the mouse
    // comes back to cells it crossed; a few kilobytes each, at most one for each cell and size.
    struct TargetPlace {
        int x = 0, y = 0, w = 0, h = 0;
        auto operator<=>(const TargetPlace&) const = default;
    };
    std::map<TargetPlace, KeptShapes> m_targetPictures;
    std::vector<std::shared_ptr<ParticleEffect>> m_colEffects;
    bool m_bEffectsOn = false;
};

}  // namespace pellavan
