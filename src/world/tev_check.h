// The condition evaluator of the map events: decides the event pack's
// scratch condition against the own role. It sends nothing and shows
// nothing. Unknown kinds and selectors pass; the server judges every event
// with conditions again. Kind 5 rewrites a worn value 1 (slot empty) to 0 in
// the record it tests.
#pragma once

class TTev_Condition;

class TTev_Check {
 public:
  // True when the scratch condition of the map events passes.
  bool Evaluate() const;
  // The same for any condition record.
  static bool Evaluate(TTev_Condition& condition);
};

// The evaluator; created with the event pack.
extern TTev_Check* ConditionCheck;
