// The martial-arts data and move animations. Grown as the martial-arts
// windows are built.
#pragma once

class VRN_KFManager {};

// Made at the first initialisation of the drawing device; null before.
extern VRN_KFManager* KFData;
