#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/access_spots.h"
#include "engine/forwarding_object.h"
#include "games/arcade/cell_object.h"

namespace pellavan {

// What the three arcade play areas share: their cells, the game's start, stop and end, the tick timer, the
// mouse and the message vocabulary. Each kind adds how it builds a game, one tick, and its clicks and moves.
class PlayAreaObject : public ForwardingObject, public AccessSpots {
  public:
    // The sweep of a child without a mouse steps the pointer over the area in squares of this size.
    static constexpr int kSweepStep = 80;

    PlayAreaObject(EngineContext& context, std::string className);
    ~PlayAreaObject() override;

    void LoadObject(LoadRequest& request) override;
    void TurnOn() override;
    void TurnOff() override;
    void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) override;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    std::string ProcessState(const std::string& state) override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void Release(bool finalRelease) override;
    ObjectReport Report() const override;
    // The sweep across the area, row by row, each row from left to right.
    std::vector<AccessSpot> Spots(int left, int top) override;

    // One tick of the game; ticks of a stopped game do nothing.
    void UpdateGameData();
    void EndGame(bool Won);
    void DecrementLife(int16_t Amount);
    uint32_t GameUpdateTimerID() const { return m_nGameUpdateTimerID; }
    int16_t Lives() const { return m_nLives; }
    bool Stopped() const { return m_bStopped; }
    const std::vector<std::shared_ptr<CellObject>>& Cells() const { return m_colCells; }
    // The number on line 2 of the play-area file, kept but unused.
    int16_t Setting() const { return m_nSetting; }

  protected:
    // Builds the new game's cells and shows the play button; false when the game cannot be built (the tick
    // timer does not start then).
    virtual bool BuildGame() = 0;
    virtual void Tick() = 0;
    virtual void Click(int16_t /*x*/, int16_t /*y*/) {}
    virtual void Move(int16_t /*x*/, int16_t /*y*/) {}
    // A message of the kind's own vocabulary, tested before "select"; true when it was the kind's.
    virtual bool HandleOwnMessage(const std::string& /*message*/) { return false; }
    virtual void Started() {}
    // A cell that "acceptedcell" took out of the game; it stays among the cells unless the kind moves it.
    virtual void TakeOut(const std::shared_ptr<CellObject>& /*cell*/) {}
    // Whether EndGame marks the game stopped before it stops it (the bobbler game does not).
    virtual bool StopsBeforeEnding() const { return true; }
    virtual int64_t TickPeriodMs(bool hard) const = 0;
    virtual std::string KindReport() const = 0;
    // Reads, for the content checker, the files the kind reads only when it builds a game.
    virtual void CheckGameFiles() {}

    // Makes a cell of the kind, loads it as this play area's child and adds it to the cells (unless
    // `inGame` is false) and to the inner object's children.
    template <class Cell>
    std::shared_ptr<Cell> CreateCell(const std::string& type, const std::string& name,
                                     const std::string& file, bool inGame = true) {
        auto cell = std::make_shared<Cell>(Context());
        LoadCell(cell, type, name, file, inGame);
        return cell;
    }
    void LoadCell(const std::shared_ptr<CellObject>& cell, const std::string& type, const std::string& name,
                  const std::string& file, bool inGame = true);
    // "\info\" + the parent's name + `file`: where a cell's data file is.
    std::string CellFile(const std::string& file) const;
    // "showobj_Play1" to the parent, with this play area as the sender.
    void ShowPlayButton();
    // Sends `message` up to the parent with both flags false.
    void Notify(const std::string& message);
    EngineContext& Context() const { return inner_->Context(); }
    // Folder of the play area's own data file, what "<CurrentDirectory>\" stands for.
    const std::string& Directory() const { return m_strDirectory; }
    const std::string& CellListFile() const { return m_strCellListFile; }

    std::vector<std::shared_ptr<CellObject>> m_colCells;
    bool m_bStopped = true;
    int16_t m_nLives = 0;
    std::string m_strSelection;

  private:
    // The play-area file that line 6 of the data file names; empty when there is none.
    std::string PlayAreaFileName(const std::string& dataFileName);
    void ReadPlayAreaFile(const std::string& path);
    void Start();
    void Stop();
    void ChangeSelection(const std::string& message);
    void AcceptSelectedCell(bool verifyMode, bool& isValid);
    void StartTicking();
    void StopTicking();

    std::string m_strClassName;
    std::vector<GameObjectPtr> m_colAdded;
    uint32_t m_nGameUpdateTimerID = 0;
    std::string m_strDirectory;
    std::string m_strTitle;  // lines 1 to 3 of the play-area file, kept but unused
    int16_t m_nSetting = 0;
    bool m_bFlag = false;
    std::string m_strCellListFile;
};

}  // namespace pellavan
