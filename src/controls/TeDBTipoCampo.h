#pragma once

// How a code field is typed and how the next code is formed. The order matters:
// screens keep these as numbers in their settings. Unscoped on purpose so both
// `nDbInteger` and `TeDBTipoCampo::nDbInteger` read naturally at the call sites.
enum TeDBTipoCampo {
  nDbInteger,
  nDbStrzero,
  nDbLivre,
  nDbData,
  nDbStrBranco,
};
