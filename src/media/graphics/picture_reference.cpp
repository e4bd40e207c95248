/*
 * Loads the global picture registry from its text file and turns an object's picture line into
 * either a shared registry entry or a picture of its own. What is kept depends on the back-end
 * kind: only Direct3D records sizes, only DirectDraw reloads pictures through ReloadObjectPicture,
 * and only GDI and Direct3D pictures of their own keep readable pixels.
 */
#include "media/graphics/picture_reference.h"

#include "media/media_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

constexpr const char* kGlobalPictureMark = "globalpicture_";

int16_t Size16(int pixels) {
    return SaturateInt16(pixels);
}

}  // namespace

void LoadGlobalPictures(MediaContext& context, GraphicsBackEnd* backEnd, GlobalPictureList& list) {
    DataFileReader reader(context, context.GamePath + "\\Info\\globalpictures.txt");
    const bool quads = backEnd && backEnd->Kind() == BackEndKind::Direct3D;
    for (std::string name; reader.Next(name);) {
        // Only an empty name at the end of the file stops the loop; an empty name earlier is read
        // as an entry's name.
        if (name.empty() && reader.AtEnd()) break;
        std::string file, unused;
        // A record missing either of its two following lines stops the loop, and the unfinished
        // entry is never added.
        if (!reader.NextOfRecord(file, "picture record") || !reader.NextOfRecord(unused, "picture record"))
            break;
        auto entry = std::make_shared<PictureReference>();
        entry->m_strName = name;
        entry->m_strObjectPicture = ResolvePathDirectives(GetObjectDirectory(context.GamePath, file), file);
        // Without a back-end the entry is still registered, with no picture, so its name still
        // resolves.
        if (backEnd) entry->m_ptrPicture = backEnd->LoadPicture(context.GamePath + entry->m_strObjectPicture);
        if (quads && entry->m_ptrPicture) {
            entry->m_nWidth = Size16(entry->m_ptrPicture->Width());
            entry->m_nHeight = Size16(entry->m_ptrPicture->Height());
        }
        // The picture is loaded before Add is tried, so a duplicate name still loads its file and
        // is then dropped.
        if (!list.Add(name, entry)) reader.Warn("'" + name + "' is already registered; the first one stays");
        // The tick comes for every record read, duplicates and failed loads included, so the count
        // matches the records.
        if (quads && context.PictureLoaded) context.PictureLoaded();
    }
}

std::optional<std::string> GlobalPictureName(const std::string& pictureName) {
    if (!ContainsIgnoreCase(pictureName, kGlobalPictureMark)) return std::nullopt;
    return SF_remove(pictureName, kGlobalPictureMark);
}

bool ObjectPicture::SeeThroughAt(int x, int y) const {
    // With pixelsReadable false this is false even when a picture exists, so shared and DirectDraw
    // pictures are never seen through.
    return pixelsReadable && picture && picture->SeeThroughAt(x, y);
}

ObjectPicture LoadObjectPicture(MediaContext& context, GraphicsBackEnd* backEnd,
                                const GlobalPictureList* globals, const std::string& pictureName) {
    ObjectPicture result;
    result.pictureName = pictureName;
    if (!backEnd || SF_isNothing(pictureName) || EqualsIgnoreCase(pictureName, "nothing")) return result;
    const BackEndKind kind = backEnd->Kind();

    if (auto globalName = GlobalPictureName(pictureName)) {
        const std::shared_ptr<PictureReference>* entry = globals ? globals->Find(*globalName) : nullptr;
        // An unknown name returns no picture, and pictureName keeps the line as given.
        if (!entry || !*entry) return result;
        result.global = *entry;
        result.picture = result.global->m_ptrPicture;
        result.width = result.global->m_nWidth;
        result.height = result.global->m_nHeight;
        // Outside Direct3D the registry never filled m_nWidth and m_nHeight, so width and height
        // stay 0 here.
        if (kind != BackEndKind::Direct3D) {
            // The surface back-ends name the shared file, and a DirectDraw object copies it in afresh.
            result.pictureName = result.global->m_strObjectPicture;
            // For GDI this call returns at once and the object keeps the registry's picture; only
            // DirectDraw reloads the file.
            ReloadObjectPicture(context, backEnd, result);
        }
        return result;
    }

    result.picture = backEnd->LoadPicture(context.GamePath + pictureName);
    if (!result.picture) return result;
    // DirectDraw lets go of its GDI copy once the surface is filled; the others keep its hit mask.
    result.pixelsReadable = kind != BackEndKind::DirectDraw;
    if (kind == BackEndKind::Direct3D) {
        result.width = Size16(result.picture->Width());
        result.height = Size16(result.picture->Height());
    }
    return result;
}

void ReloadObjectPicture(MediaContext& context, GraphicsBackEnd* backEnd, ObjectPicture& picture) {
    if (!backEnd || backEnd->Kind() != BackEndKind::DirectDraw) return;
    if (SF_isNothing(picture.pictureName) || EqualsIgnoreCase(picture.pictureName, "nothing")) return;
    // The picture held now goes in as the second argument, so the back-end may fill it again.
    picture.picture = backEnd->LoadPicture(context.GamePath + picture.pictureName, picture.picture);
}

}  // namespace pellavan
