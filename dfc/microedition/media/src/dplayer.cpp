/*
 * Supplies the player behaviour shared by sound players: setting the media time is refused, and a
 * player is heard only while it is started and its channel is playing.
 */
#include "dplayer.h"
#include "dmanager.h"
#include "dmediaexception.h"

namespace dfc::microedition::media {

int64_t DPlayer::setMediaTime(int) { DFC_THROW(DMediaException); }

// A player that is not STARTED is never heard. A started player is heard only while the channel
// number it keeps still finds a channel in DManager and that channel reports that it is playing.
bool DPlayer::isHeard() const {
    if (state != STARTED) return false;
    sndChannel* played = DManager::channel(channel);
    return played && played->playing();
}

}  // namespace dfc::microedition::media
