// A shared library that is not an XTension: it exports no XTActivateCallback.
extern "C" int NotAnXTension() { return 1; }
