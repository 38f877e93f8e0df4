#pragma once

#include "ppp/editor/professional_period_dialog.h"

// Item 16: a professional responsible for the environmental records.
class TfrmMovResponsavel : public ProfessionalPeriodDialog {
    Q_OBJECT
public:
    TfrmMovResponsavel(PppEditorData& data, QWidget* parent = nullptr);
};
