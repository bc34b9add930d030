/*
 * Holds the single shared set of table roles, made on first use.
 */
#include "table/TableNeighbours.h"

namespace table {

TableNeighbours& TableNeighbours::instance() {
    static TableNeighbours neighbours;
    return neighbours;
}

}  // namespace table
