#include "plot/TFormKS.h"

TFormKS* FormKS = nullptr;
bool LastPointVisible = false;

QString DropText(const QStringList&, const QList<int>&, bool) {
    return {};
}

TFormKS::TFormKS(QWidget* parent) : QWidget(parent) {}
TFormKS::~TFormKS() = default;
void TFormKS::FormCreate() {}
void TFormKS::FormResize() {}
void TFormKS::BuKSAktualisierenClick(QObject*) {}
void TFormKS::UpdateScale() {}
bool TFormKS::PointVisible(float, float) {
    return false;
}
void TFormKS::MoveToWorld(float, float) {}
void TFormKS::LineToWorld(float, float) {}
void TFormKS::TextCentredAt(const QString&, float, float) {}
void TFormKS::TextAt(const QString&, float, float) {}
void TFormKS::SetGridPen() {}
void TFormKS::SetAxisPen() {}
void TFormKS::DrawAxes() {}
void TFormKS::DrawGraph(TTermEdit*, TColor, TPenMode, int) {}
void TFormKS::WriteRangeFields() {}
void TFormKS::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TFormKS::Image1MouseMove(Qt::KeyboardModifiers, int, int) {}
void TFormKS::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TFormKS::Standardwerte1Click() {}
void TFormKS::BereichVerdoppelnClick() {}
bool TFormKS::Image1DragOver(QObject*, int, int) {
    return true;
}
void TFormKS::Image1DragDrop(QObject*, int, int) {}
void TFormKS::ButtonKopierenClick() {}
void TFormKS::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
void TFormKS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
}
