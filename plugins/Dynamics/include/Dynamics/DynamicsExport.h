// Marks the classes and functions that ext_Dynamics exports to the modules
// that link against it; everything else stays hidden.
#pragma once

#define MORVEX_DYNAMICS_API __attribute__((visibility("default")))
