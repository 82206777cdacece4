// Names that share one string hash, as a hostile text may make them: "Aa" and "BB" hash alike,
// so any blocks of them in a row do too.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> namesOfOneHash(int count);
