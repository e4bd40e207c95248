#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "e2e/demo_player.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Player;

// Where the elevator and the doctor stand on a floor's first screen.
struct Places {
    std::pair<int, int> elevator, doctor;
    bool operator==(const Places&) const = default;
};

void PrintTo(const Places& places, std::ostream* out) {
    *out << "elevator " << places.elevator.first << "," << places.elevator.second << " doctor "
         << places.doctor.first << "," << places.doctor.second;
}

Places Look(Player& player) {
    Places places{{-1, -1}, {-1, -1}};
    if (const auto elevator = player.Find("elevatorhotspot")) places.elevator = {elevator->x, elevator->y};
    if (const auto doctor = player.Find("doctor")) places.doctor = {doctor->x, doctor->y};
    return places;
}

// Takes the elevator from the current floor's first screen to floor `floor` and names the screen reached.
std::string Ride(Player& player, int floor) {
    player.ClickOn("elevatorhotspot");
    EXPECT_EQ(player.Screen(), "elevator");
    player.ClickOn("floor" + std::to_string(floor) + "button");
    return player.Screen();
}

// Every floor's first screen shows its elevator and the doctor where that floor puts them, however the
// child went between the floors, and after a restart too.
TEST(DemoFloors, TheElevatorAndTheDoctorStayWhereEachFloorPutsThem) {
    const std::map<int, std::string> screens = {{1, "floor1hall1"}, {2, "floor2hall"}, {3, "floor3lab"}};
    const std::map<int, Places> expected = {
        {1, {{400, 150}, {640, 245}}}, {2, {{470, 120}, {640, 245}}}, {3, {{20, 190}, {640, 245}}}};
    testing::TempFolder game;
    game.CopyDemoGame();
    {
        Player player(game.Path());
        player.Wait(500);
        player.ClickOn("playbadge");
        ASSERT_EQ(player.Screen(), screens.at(1));
        EXPECT_EQ(Look(player), expected.at(1));
        for (const int floor : {2, 3, 1, 3, 2, 1, 2}) {
            SCOPED_TRACE("to floor " + std::to_string(floor));
            ASSERT_EQ(Ride(player, floor), screens.at(floor));
            EXPECT_EQ(Look(player), expected.at(floor));
        }
        player.Close();
    }
    Player again(game.Path());
    again.Wait(500);
    again.ClickOn("playbadge");
    for (const int floor : {3, 2, 1}) {
        SCOPED_TRACE("after a restart, to floor " + std::to_string(floor));
        ASSERT_EQ(Ride(again, floor), screens.at(floor));
        EXPECT_EQ(Look(again), expected.at(floor));
    }
}

}  // namespace
}  // namespace pellavan
