// An image atlas: "name;x;y;width;height" lines over a picture as large as the games' largest
// atlas, each named picture then drawn as it is and turned.
// Seeds: *all.txt menu/*.txt ppc/menu/*.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "denumeration.h"
#include "dgraphics.h"
#include "dhashtable.h"
#include "dimage.h"
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "gameimage.h"
#include "imageatlas.h"

namespace {

// Every rectangle of the games' atlases lies within it, the large screen's included.
constexpr int pictureSize = 320;

bool drawAtlas(const uint8_t* data, size_t size) {
    static bool pictured = false;
    if (!pictured) fuzz::putPicture("/tst/all.png", pictureSize, pictureSize);
    pictured = true;
    fuzz::putFile("/tst/all.txt", data, size);
    try {
        ImageAtlas::load(u"/tst/all");
        // The graphics draws on the image's surface: the image must outlive it.
        static dfc::microedition::lcdui::DImagePtr target = dfc::microedition::lcdui::DImage::createImage(40, 40);
        ImageAtlas::currentGraphics = target->getGraphics();
        // The atlas holds no more pictures than its key budget lets in.
        for (dfc::util::DEnumerationPtr names = ImageAtlas::imageAtlas->keys(); names->hasMoreElements();) {
            GameImagePtr image = GameImage::load(dfc::lang::DStringPtr::from(names->nextElement()));
            image->drawAt(-3, 5);
            for (int code : {GameImage::mirrored, GameImage::turned90}) {
                image->transform(code);
                image->drawAt(10, -2);
            }
        }
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("atlas", drawAtlas);

}  // namespace
