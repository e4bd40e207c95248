/*
 * Switches the difficulty-dependent scripts between their easy and normal variants by copying over
 * the working files, and clears the saved settings for the options' reset. The name table gives
 * each script's stem, and SelectScriptVariants adds the folder and a suffix, so a variant and its
 * working file differ only in their endings. Problems are reported as data warnings and never stop
 * the loop.
 */
#include "shell/script_variants.h"

#include <string>

#include "shell/game_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"

namespace pellavan {

// A function-local static, built on the first call and returned by reference, so every caller
// shares one array.
const std::array<const char*, 36>& DifficultyScriptNames() {
    // Twelve places of three: two illness states and the second-to-last illness state of each.
    static const std::array<const char*, 36> kNames = {
        "DogHouseBaseBobblerpatientillnessstate",
        "DogHouseRoofShooterpatientillnessstate",
        "DogHouseWindowBlinkerpatientsecondtolastillnessstate",
        "HorseBarnShooterpatientillnessstate",
        "HorseChimneyBobblerpatientillnessstate",
        "HorseStableBobblerpatientsecondtolastillnessstate",
        "TreeTrunkBlinkerpatientillnessstate",
        "TreeLeavesBobblerpatientillnessstate",
        "TreeDoorShooterpatientsecondtolastillnessstate",
        "CowBarnShooterpatientillnessstate",
        "CowWindowBobblerpatientillnessstate",
        "CowRoofBobblerpatientsecondtolastillnessstate",
        "BeanstalkBaseBlinkerpatientillnessstate",
        "BeanstalkWindowBlinkerpatientillnessstate",
        "BeanstalkDecorationsBobblerpatientsecondtolastillnessstate",
        "TigerBaseShooterpatientillnessstate",
        "TigerFountainShooterpatientillnessstate",
        "TigerShrubsBobblerpatientsecondtolastillnessstate",
        "KangarooHouseShooterpatientillnessstate",
        "KangarooRoofShooterpatientillnessstate",
        "KangarooPouchBobblerpatientsecondtolastillnessstate",
        "BambooBaseShooterpatientillnessstate",
        "BambooRoofShooterpatientillnessstate",
        "BambooTreesBlinkerpatientsecondtolastillnessstate",
        "PenguinHouseBlinkerpatientillnessstate",
        "PenguinWalrusSculptureBobblerpatientillnessstate",
        "PenguinPenguinSculptureBlinkerpatientsecondtolastillnessstate",
        "PigHomeBlinkerpatientillnessstate",
        "PigChimneyBobblerpatientillnessstate",
        "PigBushShooterpatientsecondtolastillnessstate",
        "GingerbreadHouseShooterpatientillnessstate",
        "GingerbreadCandyCaneShooterpatientillnessstate",
        "GingerbreadCandyBobblerpatientsecondtolastillnessstate",
        "GiraffeHomeShooterpatientillnessstate",
        "GiraffeDoorBlinkerpatientillnessstate",
        "GiraffeChimneyBobblerpatientsecondtolastillnessstate",
    };
    // The count of 36 is fixed by the array type in the header, so adding a name means changing
    // that size too.
    return kNames;
}

void SelectScriptVariants(GameContext& context, bool easy) {
    // kScriptsFolder begins and ends with a backslash, so names join it with no extra separator.
    const std::string folder = context.GamePath + kScriptsFolder;
    const char* suffix = easy ? "safemode.txt" : "normalmode.txt";
    for (const char* name : DifficultyScriptNames()) {
        // For the first name in easy mode, "DogHouseBaseBobblerpatientillnessstatesafemode.txt" is
        // copied over "DogHouseBaseBobblerpatientillnessstate.txt".
        const std::string variant = folder + name + suffix;
        const std::string working = folder + name + ".txt";
        // A missing variant must not leave the working script half-replaced or stop the others: the
        // previous working file is still a playable script.
        if (!context.files.FileExists(variant)) {
            WarnData(context, variant, "difficulty variant missing, " + working + " left as it is");
            continue;
        }
        // why receives the copy's reason and is read only when the copy fails; the init-statement
        // keeps it scoped to this check.
        if (std::string why; !context.files.CopyFile(variant, working, &why))
            WarnData(context, working, "cannot be replaced by " + variant + " (" + why + ")");
    }
}

void DeleteSavedSettings(GameContext& context) {
    // Five files go; DialogMode.txt, which DialogModeExists tests, is not among them, and neither
    // are personalize.txt nor GraphicsMode.txt.
    for (const char* name :
         {"userdata.txt", "Helpsys.txt", "GameMode.txt", "DifficultyLevel.txt", "DialogMode2.txt"}) {
        DeleteFileIfExists(context, context.GamePath + "\\" + name);
    }
    // Safe mode ends with its file, so the next start of this run plays at the chosen difficulty.
    context.SafeMode = false;
}

}  // namespace pellavan
