/*
 * Keeps the three messages in one static array, built on the first call and returned by reference.
 */
#include "diagnosis_texts.h"

namespace worth {

const DiagnosisTexts& built_in_diagnosis_texts() {
  static const DiagnosisTexts texts{
      "You substituted the wrong number.",
      "You multiplied incorrectly.",
      "You added incorrectly.",
  };
  return texts;
}

}  // namespace worth
