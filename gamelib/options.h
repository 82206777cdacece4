#pragma once
#include <climits>
#include "dstring.h"

// A game's options, one integer each, in the record store "op_" + key: record 1 holds the
// value as a big-endian int32 followed by 60 zero bytes.
class Options {
public:
    // The values an option can hold, both ends included: the option's own, given where it is read.
    struct Range {
        int lowest;
        int highest;
    };

    // A failure leaves the old value; it is named on DSystem::err, once a store in a run.
    static void save(const dfc::lang::DStringPtr& key, int value);
    // The saved value, or defaultValue (not written back) when there is none, it cannot be read
    // or it lies outside the range; a record that cannot be read or holds a value outside the
    // range is named on DSystem::err, once a store in a run.
    static int load(const dfc::lang::DStringPtr& key, int defaultValue, Range range = {INT_MIN, INT_MAX});
};
