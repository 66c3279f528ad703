// The run-time errors that game code raises and callers catch. They stand in
// for the range, overflow, division and stream errors the game's rules are
// written around: a handler stopped by one ends the handling of that message only.
#pragma once

#include <stdexcept>
#include <string>

class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value or index outside the range its type or table allows.
class RangeError : public GameError {
 public:
  RangeError() : GameError("range check error") {}
  using GameError::GameError;
};

// Arithmetic on positions, sizes or counts that left its integer range.
class OverflowError : public GameError {
 public:
  OverflowError() : GameError("integer overflow") {}
  using GameError::GameError;
};

// Division by zero in geometry and table arithmetic.
class DivisionError : public GameError {
 public:
  DivisionError() : GameError("division by zero") {}
  using GameError::GameError;
};

// A file that is missing, cannot be opened, or is shorter than its format says.
class FileError : public GameError {
 public:
  using GameError::GameError;
};

// A read that ran past the end of a file or stream.
class ReadError : public FileError {
 public:
  ReadError() : FileError("stream read error") {}
  using FileError::FileError;
};

// A list that refuses duplicates was given one.
class DuplicateError : public GameError {
 public:
  using GameError::GameError;
};
