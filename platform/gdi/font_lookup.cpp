#include "platform/gdi/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace w16 {
namespace {

// The family whose bitmap strikes stand in for the dialog and system fonts.
constexpr std::string_view kStrikeFamily = "Helvetica";

// Debian's configuration leaves bitmap fonts out of every lookup; the screen strikes are
// let back in, and only them.
constexpr char kAcceptStrikes[] =
    "<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont><pattern>"
    "<patelt name=\"family\"><string>Helvetica</string></patelt>"
    "<patelt name=\"scalable\"><bool>false</bool></patelt>"
    "</pattern></acceptfont></selectfont></fontconfig>";

struct Found {
  std::array<FontFile, 2> outline;                  // by weight: regular, bold
  std::map<std::pair<bool, int>, FontFile> strikes;  // by weight and pixel size
};

FontFile FileOf(FcPattern* font) {
  FontFile f;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return f;
  f.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &f.index);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  f.bold = weight >= FC_WEIGHT_DEMIBOLD;
  return f;
}

// A face of this exact family (no substitution), or nothing.
std::optional<FontFile> MatchFamily(FcConfig* config, std::string_view family, bool bold,
                                    bool exactOnly) {
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FontFile> found;
  FcChar8* matchedFamily = nullptr;
  FcBool scalable = FcTrue;
  FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && scalable &&
      (!exactOnly ||
       strcasecmp(reinterpret_cast<const char*>(matchedFamily), name.c_str()) == 0)) {
    FontFile f = FileOf(match);
    if (!f.path.empty()) found = f;
  }
  FcPatternDestroy(match);
  return found;
}

FontFile Outline(FcConfig* config, bool bold) {
  // Liberation Sans and Arimo share Arial's metrics, the closest to the dialog font that a
  // Debian system carries; DejaVu Sans is wider but always there.
  static constexpr std::array<std::string_view, 3> kFallbacks = {"Liberation Sans", "Arimo",
                                                                  "DejaVu Sans"};
  for (std::string_view family : kFallbacks) {
    if (auto f = MatchFamily(config, family, bold, true)) return *f;
  }
  if (auto f = MatchFamily(config, "sans-serif", bold, false)) return *f;
  return {};
}

// Every upright strike of the screen sans, by weight and pixel size. Where two files hold
// the same strike (one per character set), the one covering more characters is kept.
std::map<std::pair<bool, int>, FontFile> Strikes(FcConfig* config) {
  std::map<std::pair<bool, int>, FontFile> strikes;
  std::map<std::pair<bool, int>, FcChar32> coverage;
  const std::string family(kStrikeFamily);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddBool(pattern, FC_SCALABLE, FcFalse);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_PIXEL_SIZE, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return strikes;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    double pixels = 0;
    FcCharSet* charset = nullptr;
    if (FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch) continue;
    const FcChar32 count =
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch ? FcCharSetCount(charset) : 0;
    FontFile f = FileOf(font);
    if (f.path.empty()) continue;
    f.strike = true;
    const auto key = std::make_pair(f.bold, static_cast<int>(pixels + 0.5));
    auto [it, added] = coverage.emplace(key, count);
    if (!added && it->second >= count) continue;
    it->second = count;
    strikes[key] = f;
  }
  FcFontSetDestroy(set);
  return strikes;
}

FcConfig* LoadConfig() {
  FcConfig* config = FcInitLoadConfig();
  if (!config) return nullptr;
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAcceptStrikes), FcFalse);
  if (!FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

}  // namespace

FontFile FindFontFile(std::string_view face, bool bold, int pixelSize) {
  // What a face resolves to, for both weights and every size, found in one lookup: loading
  // fontconfig's configuration is most of a lookup's cost, and the dialog font and the bold
  // system font are the same face. The configuration is our own and released afterwards:
  // fontconfig's process-wide one is never freed.
  static std::map<std::string, Found> found;
  auto it = found.find(std::string(face));
  if (it == found.end()) {
    Found f;
    if (FcConfig* config = LoadConfig()) {
      for (const bool weight : {false, true}) {
        const auto own = MatchFamily(config, face, weight, true);
        f.outline[weight] = own ? *own : Outline(config, weight);
      }
      // A face the system has by name is drawn from it, at every size.
      if (!MatchFamily(config, face, false, true)) f.strikes = Strikes(config);
      FcConfigDestroy(config);
    }
    it = found.emplace(std::string(face), std::move(f)).first;
  }
  const auto strike = it->second.strikes.find(std::make_pair(bold, pixelSize));
  return strike != it->second.strikes.end() ? strike->second : it->second.outline[bold];
}

}  // namespace w16
