// The add-invoice form's product picker over a large catalogue: opening it (the drop-down made,
// laid out and painted) and a keystroke in its search field (the list narrowed and painted
// again).
#include "views/invoice/widgets/form_select_box.h"
#include "views/invoice/widgets/form_select_popup.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const QStringList kWords{QStringLiteral("Rice"),         QStringLiteral("Palm Oil"),
                         QStringLiteral("Sugar"),        QStringLiteral("Garri"),
                         QStringLiteral("Beans"),        QStringLiteral("Noodles"),
                         QStringLiteral("Milk"),         QStringLiteral("Soap"),
                         QStringLiteral("Tomato Paste"), QStringLiteral("Yam Flour")};

QList<FormSelectBox::Item> catalogue(int count) {
    QList<FormSelectBox::Item> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append({QString::number(i + 1), QStringLiteral("%1 %2 kg #%3")
                                                  .arg(kWords.at(i % kWords.size()))
                                                  .arg(1 + i % 25)
                                                  .arg(i + 1, 6, 10, QLatin1Char('0'))});
    return items;
}

// A form window holding the box, as the add-invoice page shows it.
struct Form {
    explicit Form(int count) {
        window.resize(900, 700);
        auto* column = new QVBoxLayout(&window);
        box = new FormSelectBox(QStringLiteral("Select product"));
        box->setSearchable(true);
        box->setItems(catalogue(count));
        column->addWidget(box);
        column->addStretch(1);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    FormSelectBox* box = nullptr;
};

void closePicker(FormSelectBox* box) {
    if (FormSelectPopup* popup = box->menu()) {
        popup->close();
        delete popup;
    }
    QApplication::processEvents();
}

void BM_OpenPicker(benchmark::State& state) {
    Form form(int(state.range(0)));
    for (auto _ : state) {
        FormSelectPopup* popup = form.box->openMenu();
        // Laid out and painted, as the first frame on screen.
        QPixmap frame = popup->grab();
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        closePicker(form.box);
        state.ResumeTiming();
    }
}

void BM_PickerKeystroke(benchmark::State& state) {
    Form form(int(state.range(0)));
    FormSelectPopup* popup = form.box->openMenu();
    popup->grab();
    // Typing a word and taking it back again, one key at a time.
    const QStringList typed{
        QStringLiteral("t"),   QStringLiteral("to"), QStringLiteral("tom"), QStringLiteral("toma"),
        QStringLiteral("tom"), QStringLiteral("to"), QStringLiteral("t"),   QString()};
    int i = 0;
    for (auto _ : state) {
        popup->searchField()->setText(typed.at(i++ % typed.size()));
        QPixmap frame = popup->grab();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["shown"] = popup->model()->rowCount();
    closePicker(form.box);
}
}  // namespace

BENCHMARK(BM_OpenPicker)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerKeystroke)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
