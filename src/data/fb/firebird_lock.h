#pragma once

namespace fb {

// The embedded engine keeps its lock files in one machine-wide folder
// (/tmp/firebird). A first use by another user leaves it unwritable, and
// the engine then fails with "operating system directive access failed".
// When FIREBIRD_LOCK is unset and that folder cannot be written, point it
// at a per-user folder. Must run before the first Firebird call.
void prepareEmbeddedLockFolder();

}  // namespace fb
