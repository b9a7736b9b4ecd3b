/* The smallest honest profile lookup: a C program that reads one key with inih and prints
 * it. The yardstick for `w16 ini get`.
 *
 *   inih_get FILE SECTION KEY
 */
#include <ini.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

struct Lookup {
  const char* section;
  const char* key;
  int found;
};

static int Handler(void* user, const char* section, const char* name, const char* value) {
  struct Lookup* l = user;
  if (!l->found && strcasecmp(section, l->section) == 0 && strcasecmp(name, l->key) == 0) {
    puts(value);
    l->found = 1;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  struct Lookup l = {argv[2], argv[3], 0};
  if (ini_parse(argv[1], Handler, &l) < 0) return 1;
  if (!l.found) puts("");
  return 0;
}
