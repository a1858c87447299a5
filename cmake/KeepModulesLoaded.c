/* Preloaded into the stock lua5.3 interpreter in the sanitizer run: the
   interpreter unloads C modules when its state closes, before the leak check
   at exit, so leaks in them would be reported without file, line or module.
   Keeping every module mapped lets the report name them. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
