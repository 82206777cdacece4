#pragma once
#include "dexception.h"
#include "dmediaexception.ptr"

namespace dfc::microedition::media {
using lang::DException;
DFC_DECLARE_EXCEPTION(DMediaException, DException);
// Data well formed but of an encoding the sound library does not play. Its message says which
// and what to save instead, to follow "the sound is": "24-bit PCM: save it as 8- or 16-bit PCM".
DFC_DECLARE_EXCEPTION(DMediaFormatException, DMediaException);
}  // namespace dfc::microedition::media
