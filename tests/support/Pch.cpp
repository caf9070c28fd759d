// The one precompiled header of the tests (GoogleTest) is built with this file.
