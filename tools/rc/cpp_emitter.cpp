/*
 * Builds the text of a C++ source file in one string: first the icon bytes as arrays, then a
 * Registrar whose constructor registers the dialogs and icons, then one constant of that type.
 * Running that constant's constructor is what fills the resource tables at program start. The
 * helpers append to the string they are given, so the order of the calls in EmitCpp is the order
 * of the output.
 */
#include "tools/rc/cpp_emitter.h"

#include <cstdio>

namespace w16rc {

namespace {

// Octal escapes, because a hexadecimal one would swallow a following hex digit.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    // A question mark is escaped too, so that two of them in a caption cannot form a trigraph.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      // Three digits are the most an octal escape takes, so padding to three keeps a following
      // digit apart: a newline and then "1" become \0121, read as \012 and 1.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08Xu", v);
  return buf;
}

void EmitDialog(std::string& out, const w16::DialogTemplate& d) {
  // The braces give every dialog a scope of its own, so all of them can use the name d.
  out += "  {\n    w16::DialogTemplate d;\n";
  out += "    d.id = " + std::to_string(d.id) + ";\n";
  out += "    d.style = " + Hex(d.style) + ";\n";
  out += "    d.x = " + std::to_string(d.x) + "; d.y = " + std::to_string(d.y) + "; d.cx = " +
         std::to_string(d.cx) + "; d.cy = " + std::to_string(d.cy) + ";\n";
  out += "    d.caption = " + Literal(d.caption) + ";\n";
  out += "    d.className = " + Literal(d.className) + ";\n";
  out += "    d.fontName = " + Literal(d.fontName) + ";\n";
  out += "    d.pointSize = " + std::to_string(d.pointSize) + ";\n";
  for (const auto& c : d.items) {
    // The values fill the item by position, so their order has to match the field order of the
    // item type.
    out += "    d.items.push_back({" + Literal(c.className) + ", " + Literal(c.text) + ", " +
           std::to_string(c.id) + ", " + Hex(c.style) + ", " + std::to_string(c.x) + ", " +
           std::to_string(c.y) + ", " + std::to_string(c.cx) + ", " + std::to_string(c.cy) + "});\n";
  }
  out += "    w16::RegisterDialogTemplate(std::move(d));\n  }\n";
}

std::string IconArray(const w16::IconResource& icon) {
  // A minus sign cannot stand in an identifier, so id 3 gives kIcon3 and id -3 gives kIcon3m.
  return "kIcon" + std::to_string(icon.id < 0 ? -icon.id : icon.id) + (icon.id < 0 ? "m" : "");
}

void EmitIconBytes(std::string& out, const w16::IconResource& icon) {
  out += "const std::uint8_t " + IconArray(icon) + "[] = {";
  for (std::size_t i = 0; i < icon.ico.size(); ++i) {
    if (i % 16 == 0) out += "\n    ";
    out += std::to_string(icon.ico[i]) + ",";
  }
  out += "\n};\n";
}

}  // namespace

std::string EmitCpp(const std::string& sourceName, const std::vector<w16::DialogTemplate>& dialogs,
                    const std::vector<w16::IconResource>& icons) {
  std::string out = "// Compiled by w16rc from " + sourceName + "; edit that file, not this one.\n";
  out += "#include <cstdint>\n#include <utility>\n\n#include \"platform/user/resources.h\"\n\n";
  out += "namespace {\n\n";
  // The arrays come before Registrar because its constructor names them.
  for (const auto& icon : icons) EmitIconBytes(out, icon);
  out += "\nstruct Registrar {\n  Registrar() {\n";
  for (const auto& d : dialogs) EmitDialog(out, d);
  for (const auto& icon : icons) {
    const std::string a = IconArray(icon);
    // The array's start and end form a range from which the icon's byte vector is built.
    out += "    w16::RegisterIconResource({" + std::to_string(icon.id) + ", {" + a + ", " + a +
           " + sizeof " + a + "}});\n";
  }
  out += "  }\n};\n\nconst Registrar registrar;\n\n}  // namespace\n";
  return out;
}

}  // namespace w16rc
