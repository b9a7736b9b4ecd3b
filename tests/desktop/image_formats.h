#pragma once
// Disc images in the formats people keep old discs in, made from an ISO image as a disc
// burner's software would store it: raw 2352-byte sectors (mode 1 or mode 2 form 1) with
// or without a CUE sheet, a mixed disc whose audio track comes first, NRG, MDF/MDS.

#include <string>

// Each writes beside `iso` and gives the path to insert (the sheet when there is one).
std::string MakeRawBin(const std::string& iso, const std::string& name, int mode);
std::string MakeBinCue(const std::string& iso, const std::string& name, int mode);
std::string MakeMixedBinCue(const std::string& iso, const std::string& name, int audioSectors);
std::string MakeNrg(const std::string& iso, const std::string& name);
// subchannel: 2448-byte sectors (raw with sub-channel data), else 2352.
std::string MakeMdfMds(const std::string& iso, const std::string& name, bool subchannel);
