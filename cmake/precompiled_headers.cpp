// The one source of the targets that hold the precompiled standard headers.
