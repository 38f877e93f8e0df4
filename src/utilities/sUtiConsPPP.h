#pragma once

#include "utilities/record_lookup.h"

// "Consulta de PPP": picks a PPP by its code or its worker's name. Callers
// use consultaPPP (record_lookup.h).
class TfrmUtiConsPPP : public RecordLookupWindow {
    Q_OBJECT
public:
    explicit TfrmUtiConsPPP(TfrmDM& dm, QWidget* parent = nullptr);
};
