#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "media/graphics/graphics_backend.h"
#include "text/keyed_list.h"

namespace pellavan {

class MediaContext;

// One entry of the global picture registry: a picture loaded once at start-up and shared by every object
// that names it with "globalpicture_".
struct PictureReference {
    std::string m_strName;
    std::string m_strObjectPicture;         // the file below the game folder, directives resolved
    std::shared_ptr<Picture> m_ptrPicture;  // nothing when the file could not be loaded
    int16_t m_nWidth = 0;  // the file's size; the quad back-end only, as its texture coordinates need it
    int16_t m_nHeight = 0;
};

using GlobalPictureList = KeyedList<std::shared_ptr<PictureReference>>;

// Fills `list` from "\Info\globalpictures.txt": three lines per entry (name, picture file, a line not
// used), each picture made by `backEnd` (none without a back-end). With the quad back-end every entry is
// one tick of the progress window. A missing file shows the usual "not found" message; an entry cut short
// by the end of the file is dropped with a warning; of two equal names the first stays.
void LoadGlobalPictures(MediaContext& context, GraphicsBackEnd* backEnd, GlobalPictureList& list);

// The name of the global picture a picture line asks for (the line without "globalpicture_"), or
// nothing when it names a file of its own.
std::optional<std::string> GlobalPictureName(const std::string& pictureName);

// What an object holds of its picture.
struct ObjectPicture {
    std::shared_ptr<Picture> picture;          // nothing: the object draws no picture of its own
    std::shared_ptr<PictureReference> global;  // the registry entry when the picture is shared
    std::string pictureName;                   // PictureName after loading
    int16_t width = 0;                         // m_nWidth, m_nHeight
    int16_t height = 0;
    // Whether the object reads its own picture's pixels: GDI and Direct3D pictures of their own.
    // DirectDraw pictures and shared pictures have none, so every point of their frames reads as
    // unreadable (never transparent).
    bool pixelsReadable = false;

    // Whether a hit test sees through (x, y): the pixel there is of the transparent colour.
    bool SeeThroughAt(int x, int y) const;
};

// Loads the picture of an object's picture line (directives and "<rootobjectname>" already resolved).
// A line containing "globalpicture_" takes the registry entry of that name in every back-end (GDI included,
// as its registry holds pictures of its own kind); an unknown name gives no picture. A file that cannot be
// loaded gives no picture and shows no message.
ObjectPicture LoadObjectPicture(MediaContext& context, GraphicsBackEnd* backEnd,
                                const GlobalPictureList* globals, const std::string& pictureName);

// The reload of a DirectDraw picture (its surface lost, or taken over from the registry): the file is
// copied into the same picture again, or a fresh one is made when that fails. The other back-ends keep
// their pictures as they are.
void ReloadObjectPicture(MediaContext& context, GraphicsBackEnd* backEnd, ObjectPicture& picture);

}  // namespace pellavan
