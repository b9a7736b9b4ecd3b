#include "platform/gdi/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace w16 {
namespace {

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
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      (!exactOnly ||
       strcasecmp(reinterpret_cast<const char*>(matchedFamily), name.c_str()) == 0)) {
    FontFile f;
    f.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    f.bold = weight >= FC_WEIGHT_DEMIBOLD;
    found = f;
  }
  FcPatternDestroy(match);
  return found;
}

FontFile Lookup(FcConfig* config, std::string_view face, bool bold) {
  if (auto f = MatchFamily(config, face, bold, true)) return *f;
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

}  // namespace

FontFile FindFontFile(std::string_view face, bool bold) {
  static std::map<std::pair<std::string, bool>, FontFile> found;
  const auto key = std::make_pair(std::string(face), bold);
  if (auto it = found.find(key); it != found.end()) return it->second;
  // A configuration of our own, released after the lookup: fontconfig's process-wide one
  // is never freed, and a process asks for only a few faces. Loading it is most of a
  // lookup's cost, so both weights of the face are looked up at once: the dialog font and
  // the bold system font are the same face.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  for (const bool weight : {false, true}) found.emplace(std::make_pair(key.first, weight), Lookup(config, face, weight));
  FcConfigDestroy(config);
  return found[key];
}

}  // namespace w16
