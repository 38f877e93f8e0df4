#pragma once

#include "utilities/record_lookup.h"

// "Agentes Nocivos (Tabela 24)": eSocial Table 24 as the company database
// holds it, to read: the codes, their group and their official names. F2
// finds a code or any part of a name, without regard to case or accents; the
// table is the published one and is not changed here.
class TfrmConsAgenteNocivo : public RecordLookupWindow {
    Q_OBJECT
public:
    static const QString kCaption;  // "Agentes Nocivos (Tabela 24)"

    explicit TfrmConsAgenteNocivo(TfrmDM& dm, QWidget* parent = nullptr);
};
