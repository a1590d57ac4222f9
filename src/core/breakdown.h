#pragma once
// Where a number comes from. A formula of the game is written once, as a template on its number
// type: with `double` it is the game's own arithmetic and nothing else (named() and group() give
// their value back); with `Term` the same operations, in the same order and on the same doubles,
// also record which named factor entered how, for a breakdown panel.
//
//   template <class V> V GainOf(double a, double b) {
//     return group<V>("收益", named<V>("基数", a) * named<V>("倍率", b));
//   }
//   GainOf<double>(a, b)  // the number
//   GainOf<Term>(a, b)    // the same number with its factors: value() == GainOf<double>(a, b)
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace lunhui {

class Term {
 public:
  // How a part joins the value of the parts before it (the first part has none).
  enum class Join : char { First = 0, Plus = '+', Times = '*', Over = '/', Power = '^' };

  Term(const char* name, double value) : name_(name), value_(value) {}

  // Empty for a group the formula did not name (the parentheses of an expression).
  const char* name() const { return name_ != nullptr ? name_ : ""; }
  double value() const { return value_; }
  Join join() const { return join_; }
  // A truncation toward zero of its one part.
  bool truncates() const { return truncates_; }
  // The parts, left to right: each joins the value of those before it by its join().
  const std::vector<Term>& parts() const { return parts_; }

  Term named(const char* name) && {
    name_ = name;
    return std::move(*this);
  }

  // The value of each is the double operation on the two values, as the game's own arithmetic.
  friend Term operator+(Term a, Term b) {
    const double value = a.value_ + b.value_;
    return chain(std::move(a), std::move(b), Join::Plus, value);
  }
  friend Term operator*(Term a, Term b) {
    const double value = a.value_ * b.value_;
    return chain(std::move(a), std::move(b), Join::Times, value);
  }
  friend Term operator/(Term a, Term b) {
    const double value = a.value_ / b.value_;
    return chain(std::move(a), std::move(b), Join::Over, value);
  }
  friend Term truncated(Term a);
  friend Term power(Term base, Term exponent);

 private:
  static Term chain(Term a, Term b, Join join, double value);
  static bool additive(Join join) { return join == Join::Plus; }

  const char* name_ = nullptr;
  double value_ = 0;
  Join join_ = Join::First;
  bool truncates_ = false;
  std::vector<Term> parts_;
};

// The value again from the parts alone, each joined as it says: a check that a breakdown shows
// everything its number is made of.
double recombine(const Term& term);

// A named input of a formula.
template <class V>
V named(const char* name, double value) {
  if constexpr (std::is_same_v<V, double>) {
    (void)name;
    return value;
  } else {
    return Term(name, value);
  }
}

// A name for a part of a formula made of several factors.
template <class V>
V group(const char* name, V value) {
  if constexpr (std::is_same_v<V, double>) {
    (void)name;
    return value;
  } else {
    return std::move(value).named(name);
  }
}

inline double truncated(double value) { return std::trunc(value); }
inline double power(double base, double exponent) { return std::pow(base, exponent); }

// A breakdown as two columns of lines, for a panel: the names (indented by depth, each after the
// sign that joins it) and their values, line for line. The first line is the result.
struct BreakdownLines {
  std::string names;
  std::string values;
};
BreakdownLines linesOf(const Term& term);

}  // namespace lunhui
