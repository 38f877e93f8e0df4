#pragma once

class TfrmDM;

// A PPP names the company that issues it, so the PPP editor opens only once
// the company's own row exists. Re-reads the row; when there is none, points
// the user to the company data and returns false.
bool companyRowExistsForPPP(TfrmDM& dm);
