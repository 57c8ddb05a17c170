// A UiServices for tests: records every message and request and answers from canned queues
// (an empty queue answers Cancel).
#pragma once

#include <QPrinter>
#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "ui/ui_services.h"

namespace kalvor::test {

struct RecordedMessage {
  QString Caption;
  QString Text;
  MessageIcon Icon = MessageIcon::None;
};

class FakeUiServices : public UiServices {
 public:
  void ShowMessage(QWidget*, const QString& caption, const QString& text, MessageIcon icon) override {
    Messages.push_back({caption, text, icon});
  }

  std::optional<uint32_t> ChooseColor(QWidget*, uint32_t initial) override {
    ColorRequests.push_back(initial);
    return Next(ColorAnswers);
  }

  std::optional<QString> ChooseFileToLoad(QWidget*, const QString& initialName) override {
    LoadRequests.push_back(initialName);
    return Next(LoadAnswers);
  }

  std::optional<QString> ChooseFileToSave(QWidget*, const QString& initialName) override {
    SaveRequests.push_back(initialName);
    return Next(SaveAnswers);
  }

  std::optional<ExportChoice> ChooseExportFile(QWidget*, const QString& initialName) override {
    ExportRequests.push_back(initialName);
    return Next(ExportAnswers);
  }

  // Prints into PrintToPdf when it is set, else answers Cancel.
  bool ChoosePrinter(QWidget*, QPrinter& printer) override {
    ++PrinterRequests;
    if (PrintToPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PrintToPdf);
    return true;
  }

  // Lets the preview paint into PrintToPdf when it is set.
  void ShowPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
    ++PreviewRequests;
    if (PrintToPdf.isEmpty()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PrintToPdf);
    paint(&printer);
  }

  // The texts of the recorded messages, in order.
  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    for (const RecordedMessage& m : Messages) texts.push_back(m.Text);
    return texts;
  }

  std::vector<RecordedMessage> Messages;
  std::vector<uint32_t> ColorRequests;  // the preselected colours, 0x00BBGGRR
  std::vector<QString> LoadRequests;    // the initial file names
  std::vector<QString> SaveRequests;
  std::deque<std::optional<uint32_t>> ColorAnswers;
  std::deque<std::optional<QString>> LoadAnswers;
  std::deque<std::optional<QString>> SaveAnswers;
  std::vector<QString> ExportRequests;
  std::deque<std::optional<ExportChoice>> ExportAnswers;
  int PrinterRequests = 0;
  int PreviewRequests = 0;
  QString PrintToPdf;

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    std::optional<T> answer;
    if (!answers.empty()) {
      if (answers.front()) answer.emplace(*answers.front());
      answers.pop_front();
    }
    return answer;
  }
};

}  // namespace kalvor::test
