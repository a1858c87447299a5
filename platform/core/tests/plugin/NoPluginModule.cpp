// A module that is not a working core plug-in: it has no GetPlugin entry, or
// (with MORVEX_TEST_NULL_ENTRY) one that returns no plug-in.
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

MODULE_EXPORT int NotAPluginEntry() { return 1; }

#ifdef MORVEX_TEST_NULL_ENTRY
MODULE_EXPORT void* GetPlugin() { return nullptr; }
#endif
