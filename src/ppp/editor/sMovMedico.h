#pragma once

#include "ppp/editor/professional_period_dialog.h"

// Item 18: a doctor responsible for the biological monitoring.
class TfrmMovMedico : public ProfessionalPeriodDialog {
    Q_OBJECT
public:
    TfrmMovMedico(PppEditorData& data, QWidget* parent = nullptr);
};
