#include "core/breakdown.h"

#include <cstdio>

#include "core/digital_conversion_tool.h"

namespace lunhui {

namespace {

// Sums chain with sums, products and quotients with each other; a power stands alone.
int familyOf(Term::Join join) {
  switch (join) {
    case Term::Join::Plus: return 0;
    case Term::Join::Times:
    case Term::Join::Over: return 1;
    default: return 2;
  }
}

const char* signOf(Term::Join join) {
  switch (join) {
    case Term::Join::Plus: return "+ ";
    case Term::Join::Times: return "× ";
    case Term::Join::Over: return "÷ ";
    case Term::Join::Power: return "^ ";
    default: return "";
  }
}

bool isSum(const Term& term) {
  return !term.truncates() && term.parts().size() >= 2 && term.parts()[1].join() == Term::Join::Plus;
}

// A named input that adds 0 to a sum (an empty equipment slot) says nothing and is left out.
bool addsNothing(const Term& term, bool inSum) { return inSum && term.parts().empty() && term.value() == 0; }

// Large values in the myriad units; the small factors with up to four significant digits, so a
// rate of 0.71 or 1.05 does not show as 1.
std::string valueText(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e5) return DigitalConversionTool::FormatNumber(value);
  char buffer[32];
  const char* format = value == std::trunc(value) ? "%.0f" : std::fabs(value) >= 1 ? "%.2f" : "%.3g";
  std::string text(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, format, value)));
  if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

void addParts(const Term& term, int depth, BreakdownLines& out);

void addLines(const Term& term, int depth, Term::Join join, BreakdownLines& out) {
  if (!out.names.empty()) {
    out.names += '\n';
    out.values += '\n';
  }
  // Ideographic spaces: a label keeps them where it folds ordinary ones.
  for (int i = 0; i < depth; ++i) out.names += "　";
  out.names += signOf(join);
  out.names += *term.name() != '\0' ? term.name() : "小计";
  out.values += valueText(term.value());
  addParts(term, depth + 1, out);
}

void addParts(const Term& term, int depth, BreakdownLines& out) {
  const bool sum = isSum(term);
  std::vector<const Term*> shown;
  for (const Term& part : term.parts())
    if (!addsNothing(part, sum)) shown.push_back(&part);
  // A sum of one part and zeros is that part: its own parts stand in its place.
  if (sum && shown.size() == 1) {
    addParts(*shown.front(), depth, out);
    return;
  }
  for (const Term* part : shown) addLines(*part, depth, part->join(), out);
}

}  // namespace

Term Term::chain(Term a, Term b, Join join, double value) {
  b.join_ = join;
  const bool extends = a.name_ == nullptr && !a.truncates_ && a.parts_.size() >= 2 &&
                       familyOf(a.parts_[1].join_) == familyOf(join) && familyOf(join) != 2;
  if (extends) {
    a.parts_.push_back(std::move(b));
    a.value_ = value;
    return a;
  }
  Term node(nullptr, value);
  a.join_ = Join::First;
  node.parts_.push_back(std::move(a));
  node.parts_.push_back(std::move(b));
  return node;
}

Term truncated(Term a) {
  Term node(nullptr, std::trunc(a.value_));
  node.truncates_ = true;
  a.join_ = Term::Join::First;
  node.parts_.push_back(std::move(a));
  return node;
}

Term power(Term base, Term exponent) {
  const double value = std::pow(base.value_, exponent.value_);
  return Term::chain(std::move(base), std::move(exponent), Term::Join::Power, value);
}

double recombine(const Term& term) {
  const std::vector<Term>& parts = term.parts();
  if (parts.empty()) return term.value();
  if (term.truncates()) return std::trunc(recombine(parts.front()));
  double value = recombine(parts.front());
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const double next = recombine(parts[i]);
    switch (parts[i].join()) {
      case Term::Join::Plus: value = value + next; break;
      case Term::Join::Times: value = value * next; break;
      case Term::Join::Over: value = value / next; break;
      case Term::Join::Power: value = std::pow(value, next); break;
      case Term::Join::First: break;
    }
  }
  return value;
}

BreakdownLines linesOf(const Term& term) {
  BreakdownLines out;
  addLines(term, 0, Term::Join::First, out);
  return out;
}

}  // namespace lunhui
