// The translation unit the test programs' precompiled header is built with.
