/*
 * The scale is the largest whole factor at which the screen and window frame fit the area both
 * ways, never below 1, capped by the request or by maxWindowScale when the request is 0.
 */
#include <algorithm>
#include "platform.h"

namespace platform {

int windowScale(int requested, int screenWidth, int screenHeight, int areaWidth, int areaHeight) {
    const int across = (areaWidth - windowFrameWidth) / screenWidth;
    const int down = (areaHeight - windowFrameHeight) / screenHeight;
    const int largest = std::max(1, std::min(across, down));
    return std::min(requested ? requested : maxWindowScale, largest);
}

}  // namespace platform
