// A loadable module without any entry, for the host's missing-entry errors.

namespace {

int unused = 0;

}  // namespace

int* HostEmptyModuleAnchor() { return &unused; }
