/*
 * Holds the one shared rule set, built on first use.
 */
#include "table/model/CardRules.h"

namespace table {

CardRules& CardRules::current() {
    static CardRules rules;
    return rules;
}

}  // namespace table
