// Compiled only to carry the precompiled headers that every test program reuses.
