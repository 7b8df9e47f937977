// What the leak checker of the sanitizer build passes over in the test programs and the fuzz targets: fontconfig keeps its configuration
// and font caches for the life of the process (pango's font map holds them) and cannot be shut down safely while
// cairo's font caches still refer to them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
