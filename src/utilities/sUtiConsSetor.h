#pragma once

#include "utilities/record_lookup.h"

// "Consulta de setores": picks a sector by its code or name. Callers use
// consultaSetor (record_lookup.h).
class TfrmUtiConsSetor : public RecordLookupWindow {
    Q_OBJECT
public:
    explicit TfrmUtiConsSetor(TfrmDM& dm, QWidget* parent = nullptr);
};
