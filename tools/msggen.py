#!/usr/bin/env python3
"""Turns a message table (messages/**/*.msg) into C++: the message classes, the field lists the
codec walks, the MessageConstants table and a class-identifier registry.

Table form (one statement a line, '#' starts a comment):

    namespace CommonMessage
    class HandShake 0x100004                 a class and its identifier
        serviceID    int32                   its own fields in property order
        sessionId    string
    class RatePopup 0x20006A extends AbstractPopup
    class JackpotBroadcastCriteria extends BroadcastCriteria   no identifier: the base's is kept
    constants MessageConstants
        HANDSHAKE    0x100004

Field types: int32 int64 float double bool string, a class of the same table (or AbstractPopup),
list<T> of any of these. Field options: key=NAME reads the field from another JSON key; bare reads
a list from its envelope's "jsonObj" as it stands; optional reads a missing list envelope as an
empty list.

Usage: msggen.py --table FILE --namespace NAME --out-dir DIR [--list-outputs]
For a table STEM.msg it writes, in DIR:
    STEM/<class>.h    one class, including the headers of the classes it is built from
    STEMIds.h         forward declarations, identifiers, constants, allClasses and findClass
    STEM.h            every class
    STEMPart<n>.cpp   field lists and class records, a few classes a file
    STEM.cpp          the registry
"""

import argparse
import os
import re
import sys

SCALARS = {
    'int32': ('std::int32_t', '0', 'CommonLibrary::kInt32Type'),
    'int64': ('std::int64_t', '0', 'CommonLibrary::kInt64Type'),
    'float': ('float', '0.0f', 'CommonLibrary::kFloatType'),
    'double': ('double', '0.0', 'CommonLibrary::kDoubleType'),
    'bool': ('bool', 'false', 'CommonLibrary::kBoolType'),
    'string': ('std::optional<std::string>', None, 'CommonLibrary::kStringType'),
}

# Properties every message has, then those of the popup base.
MESSAGE_BASE = [('classID', 'int32'), ('receiverID', 'int64'), ('playerID', 'int64'),
                ('receivedTimeDiff', 'int64')]
POPUP_BASE = [('type', 'int32'), ('priority', 'float')]
BUILTIN_BASES = {'AbstractMessage': 'CommonLibrary::AbstractMessage',
                 'AbstractPopup': 'CommonLibrary::AbstractPopup'}

CPP_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast continue
co_await co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return short
signed sizeof static static_assert static_cast struct switch template this thread_local throw true
try typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
final override major minor'''.split())
RESERVED_CLASS_NAMES = {'MessageConstants', 'allClasses', 'findClass', 'ids', 'catalogue_detail'}
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


class TableError(Exception):
    pass


class Field:
    def __init__(self, name, type_, key, bare, line, optional=False):
        self.name, self.type, self.key, self.bare, self.line = name, type_, key, bare, line
        self.optional = optional


class MessageClass:
    def __init__(self, name, class_id, base, line):
        self.name, self.class_id, self.base, self.line = name, class_id, base, line
        self.fields = []


def parse_int32(text, line):
    try:
        value = int(text, 0)
    except ValueError:
        raise TableError(f'line {line}: not a number: {text}')
    if value < 0 or value > 0x7FFFFFFF:
        raise TableError(f'line {line}: identifier out of int32 range: {text}')
    return value


def parse_table(text):
    namespace = None
    classes = []
    constants_name = None
    constants = []
    section = None  # 'class' or 'constants'
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split('#', 1)[0].rstrip()
        if not line.strip():
            continue
        words = line.split()
        indented = line[0].isspace()
        if not indented:
            if words[0] == 'namespace' and len(words) == 2:
                namespace = words[1]
                section = None
            elif words[0] == 'class' and len(words) >= 2:
                rest = words[2:]
                class_id = None
                base = 'AbstractMessage'
                if rest and not rest[0] == 'extends':
                    class_id = parse_int32(rest[0], number)
                    rest = rest[1:]
                if rest:
                    if len(rest) != 2 or rest[0] != 'extends':
                        raise TableError(f'line {number}: expected "extends BASE"')
                    base = rest[1]
                classes.append(MessageClass(words[1], class_id, base, number))
                section = 'class'
            elif words[0] == 'constants' and len(words) == 2:
                constants_name = words[1]
                section = 'constants'
            else:
                raise TableError(f'line {number}: unknown statement: {line.strip()}')
            continue
        if section == 'class':
            if len(words) < 2:
                raise TableError(f'line {number}: a field needs a name and a type')
            key, bare, optional = None, False, False
            for option in words[2:]:
                if option.startswith('key='):
                    key = option[4:]
                elif option == 'bare':
                    bare = True
                elif option == 'optional':
                    optional = True
                else:
                    raise TableError(f'line {number}: unknown field option {option}')
            classes[-1].fields.append(Field(words[0], words[1], key or words[0], bare, number, optional))
        elif section == 'constants':
            if len(words) != 2:
                raise TableError(f'line {number}: a constant is a name and a value')
            constants.append((words[0], parse_int32(words[1], number), number))
        else:
            raise TableError(f'line {number}: indented line outside a class or constants block')
    if not namespace:
        raise TableError('the table names no namespace')
    return namespace, classes, constants_name, constants


def element_of(type_):
    m = re.fullmatch(r'list<(.+)>', type_)
    return m.group(1) if m else None


class Catalogue:
    def __init__(self, namespace, classes, constants_name, constants):
        self.namespace = namespace
        self.classes = classes
        self.by_name = {}
        self.constants_name = constants_name
        self.constants = constants
        self.check()

    def check(self):
        if not IDENT.match(self.namespace):
            raise TableError(f'bad namespace {self.namespace}')
        for c in self.classes:
            if not IDENT.match(c.name) or c.name in CPP_KEYWORDS or c.name in RESERVED_CLASS_NAMES:
                raise TableError(f'line {c.line}: bad class name {c.name}')
            if c.name in self.by_name or c.name in BUILTIN_BASES:
                raise TableError(f'line {c.line}: class {c.name} declared twice')
            self.by_name[c.name] = c
        for c in self.classes:
            if c.base not in BUILTIN_BASES and c.base not in self.by_name:
                raise TableError(f'line {c.line}: unknown base {c.base}')
            if c.class_id is None and c.base in BUILTIN_BASES:
                raise TableError(f'line {c.line}: {c.name} needs an identifier')
        for c in self.classes:
            self.base_chain(c)  # catches loops
            names = [n for n, _ in self.inherited_fields(c)]
            for f in c.fields:
                if not IDENT.match(f.name) or f.name in CPP_KEYWORDS:
                    raise TableError(f'line {f.line}: bad field name {f.name}')
                if f.name in names:
                    raise TableError(f'line {f.line}: field {f.name} of {c.name} declared twice')
                if f.name == c.name:
                    raise TableError(f'line {f.line}: field {f.name} has its class\'s name')
                names.append(f.name)
                self.check_type(f.type, f.line)
                if f.bare and not element_of(f.type):
                    raise TableError(f'line {f.line}: only a list can be read bare')
                if f.optional and (f.bare or not element_of(f.type)):
                    raise TableError(f'line {f.line}: only an enveloped list can be optional')
        self.topological_order()
        if self.constants_name:
            if not IDENT.match(self.constants_name) or self.constants_name in self.by_name:
                raise TableError(f'bad constants table name {self.constants_name}')
            seen = set()
            for name, _, line in self.constants:
                if not IDENT.match(name) or name in seen:
                    raise TableError(f'line {line}: bad or repeated constant {name}')
                seen.add(name)

    def check_type(self, type_, line):
        inner = element_of(type_)
        if inner is not None:
            if inner == 'bool':
                # vector<bool> has no addressable elements; no catalogue carries such a list.
                raise TableError(f'line {line}: list<bool> is not supported')
            self.check_type(inner, line)
        elif type_ not in SCALARS and type_ not in self.by_name and type_ != 'AbstractPopup':
            raise TableError(f'line {line}: unknown type {type_}')

    def base_chain(self, c):
        chain = []
        seen = {c.name}
        base = c.base
        while base not in BUILTIN_BASES:
            if base in seen:
                raise TableError(f'line {c.line}: {c.name} inherits from itself')
            seen.add(base)
            chain.append(self.by_name[base])
            base = self.by_name[base].base
        return chain, base

    def root_base(self, c):
        return self.base_chain(c)[1]

    def class_id(self, c):
        while c.class_id is None:
            c = self.by_name[c.base]
        return c.class_id

    def inherited_fields(self, c):
        """(name, owner C++ class) of every inherited property, in order."""
        chain, root = self.base_chain(c)
        out = [(n, 'CommonLibrary::AbstractMessage') for n, _ in MESSAGE_BASE]
        if root == 'AbstractPopup':
            out += [(n, 'CommonLibrary::AbstractPopup') for n, _ in POPUP_BASE]
        for b in reversed(chain):
            out += [(f.name, b.name) for f in b.fields]
        return out

    def all_fields(self, c):
        """(Field-like, owner) for every property in property order."""
        chain, root = self.base_chain(c)
        base = [(Field(n, t, n, False, 0), 'CommonLibrary::AbstractMessage') for n, t in MESSAGE_BASE]
        if root == 'AbstractPopup':
            base += [(Field(n, t, n, False, 0), 'CommonLibrary::AbstractPopup') for n, t in POPUP_BASE]
        for b in reversed(chain):
            base += [(f, b.name) for f in b.fields]
        return base + [(f, c.name) for f in c.fields]

    def depends_on(self, c):
        deps = set()
        if c.base in self.by_name:
            deps.add(c.base)
        for f in c.fields:
            t = f.type
            while element_of(t):
                t = element_of(t)
            if t in self.by_name:
                deps.add(t)
        return deps

    def topological_order(self):
        """Classes so that every nested, element and base class comes first (table order otherwise)."""
        order, state = [], {}

        def visit(c, path):
            if state.get(c.name) == 'done':
                return
            if state.get(c.name) == 'busy':
                raise TableError('classes contain each other: ' + ' -> '.join(path + [c.name]))
            state[c.name] = 'busy'
            for d in sorted(self.depends_on(c), key=lambda n: self.by_name[n].line):
                visit(self.by_name[d], path + [c.name])
            state[c.name] = 'done'
            order.append(c)

        for c in self.classes:
            visit(c, [])
        return order


def cpp_type(cat, type_):
    inner = element_of(type_)
    if inner is not None:
        return f'std::optional<std::vector<{cpp_type(cat, inner)}>>'
    if type_ in SCALARS:
        return SCALARS[type_][0]
    if type_ == 'AbstractPopup':
        return 'std::optional<CommonLibrary::AbstractPopup>'
    return f'std::optional<::{cat.namespace}::{type_}>'


def type_symbol(type_):
    """Name of the ValueType constant describing `type_` in the generated source."""
    if type_ in SCALARS:
        return SCALARS[type_][2]
    return 'kType_' + type_.replace('list<', 'List_').replace('>', '')


def class_ref(cat, type_):
    if type_ == 'AbstractPopup':
        return 'CommonLibrary::AbstractPopup'
    return f'::{cat.namespace}::{type_}'


# A chunk of the generated source holds classes up to about this weight (a class weighs its
# properties plus a fixed part for its constructor, destructor and table): the catalogue then
# compiles in several mid-sized pieces in parallel instead of one long one.
CHUNK_WEIGHT = 500


class Names:
    """Where the generated files of one table go and how other files include them."""

    def __init__(self, stem, include_prefix):
        self.stem = stem
        self.prefix = include_prefix

    def include(self, name):
        return f'{self.prefix}/{name}' if self.prefix else name

    def ids_header(self):
        return f'{self.stem}Ids.h'

    def full_header(self):
        return f'{self.stem}.h'

    def class_header(self, c):
        return f'{self.stem}/{c.name}.h'

    def registry_source(self):
        return f'{self.stem}.cpp'

    def chunk_source(self, index):
        return f'{self.stem}Part{index}.cpp'


def chunks(cat):
    """The classes in table order, cut into pieces of about CHUNK_WEIGHT."""
    out, current, weight = [], [], 0
    for c in cat.classes:
        w = 4 + len(cat.all_fields(c))
        if current and weight + w > CHUNK_WEIGHT:
            out.append(current)
            current, weight = [], 0
        current.append(c)
        weight += w
    if current:
        out.append(current)
    return out


def outputs(cat, names):
    """Every file the table generates, relative to the output folder."""
    files = [names.full_header(), names.ids_header(), names.registry_source()]
    files += [names.chunk_source(i) for i in range(len(chunks(cat)))]
    files += [names.class_header(c) for c in cat.classes]
    return files


def generated(source_name):
    """The lines of a generated file, its banner first, and the function that adds one."""
    out = [f'// Generated from {source_name} by tools/msggen.py. Do not edit.']
    return out, out.append


def joined(lines):
    return '\n'.join(lines) + '\n'


DETAIL = 'catalogue_detail'


def declare_records(w, classes):
    """The class records live in the chunks; the registry and the chunks reach them by name."""
    w(f'namespace {DETAIL} {{')
    for c in classes:
        w(f'extern const MessageClass kClass_{c.name};')
    w(f'}}  // namespace {DETAIL}')


def ids_header(cat, source_name):
    """Forward declarations, identifiers and the registry: all that most headers need."""
    out, w = generated(source_name)
    w('#pragma once')
    w('')
    w('#include <cstdint>')
    w('#include <span>')
    w('#include <string_view>')
    w('')
    w('namespace CommonLibrary {')
    w('struct MessageClass;')
    w('}  // namespace CommonLibrary')
    w('')
    w(f'namespace {cat.namespace} {{')
    w('')
    for c in cat.classes:
        w(f'class {c.name};')
    w('')
    w('// The identifier each class carries (its base\'s where it has none of its own).')
    w('namespace ids {')
    for c in cat.classes:
        w(f'inline constexpr std::int32_t {c.name} = {cat.class_id(c):#x};')
    w('}  // namespace ids')
    if cat.constants_name:
        w('')
        w('// Class identifiers by name.')
        w(f'struct {cat.constants_name} {{')
        w(f'    {cat.constants_name}() = delete;')
        for name, value, _ in cat.constants:
            w(f'    static constexpr std::int32_t {name} = {value:#x};')
        w('')
        w('    struct Entry {')
        w('        std::string_view name;')
        w('        std::int32_t value;')
        w('    };')
        w('    // Every constant above, in table order.')
        w('    static constexpr Entry ALL[] = {')
        for name, _, _ in cat.constants:
            w(f'        {{"{name}", {name}}},')
        w('    };')
        w('};')
    w('')
    w('// Every class of this catalogue, in table order.')
    w('std::span<const CommonLibrary::MessageClass* const> allClasses();')
    w('// The class a frame\'s identifier names, or null. Where a class carries its base\'s')
    w('// identifier, the base answers.')
    w('const CommonLibrary::MessageClass* findClass(std::int32_t classID);')
    w('')
    w(f'}}  // namespace {cat.namespace}')
    return joined(out)


def class_header(cat, c, source_name, names):
    """One class, with the headers of its base and of the classes its properties hold."""
    out, w = generated(source_name)
    w('#pragma once')
    w('')
    w('#include <cstdint>')
    w('#include <optional>')
    w('#include <string>')
    w('#include <vector>')
    w('')
    w('#include "messages/AbstractMessage.h"')
    if cat.root_base(c) == 'AbstractPopup' or any('AbstractPopup' in f.type for f in c.fields):
        w('#include "messages/AbstractPopup.h"')
    w(f'#include "{names.include(names.ids_header())}"')
    for d in sorted(cat.depends_on(c), key=lambda n: cat.by_name[n].line):
        w(f'#include "{names.include(names.class_header(cat.by_name[d]))}"')
    w('')
    w(f'namespace {cat.namespace} {{')
    w('')
    base = BUILTIN_BASES.get(c.base, c.base)
    w(f'class {c.name} : public {base} {{')
    w('public:')
    if c.class_id is not None:
        w(f'    static constexpr std::int32_t CLASS_ID = ids::{c.name};')
        w(f'    {c.name}() : {base}(CLASS_ID, 0, 0) {{}}')
    for f in c.fields:
        default = SCALARS.get(f.type, (None, None))[1]
        init = f' = {default}' if default else ''
        w(f'    {cpp_type(cat, f.type)} {f.name}{init};')
    w('')
    w('    static const CommonLibrary::MessageClass& staticClass();')
    w('    const CommonLibrary::MessageClass& messageClass() const override;')
    w(f'    bool operator==(const {c.name}&) const = default;')
    w('};')
    w('')
    w(f'}}  // namespace {cat.namespace}')
    return joined(out)


def full_header(cat, source_name, names):
    out, w = generated(source_name)
    w('// Every class of the catalogue; a header that only names a few includes their own headers')
    w(f'// ({names.include(names.stem)}/<class>.h) or {names.include(names.ids_header())}.')
    w('#pragma once')
    w('')
    w(f'#include "{names.include(names.ids_header())}"')
    for c in cat.classes:
        w(f'#include "{names.include(names.class_header(c))}"')
    return joined(out)


def chunk_source(cat, classes, source_name, names):
    """The field lists and class records of some classes."""
    out, w = generated(source_name)
    for c in classes:
        w(f'#include "{names.include(names.class_header(c))}"')
    w('')
    w('#include "messages/MessageSlots.h"')
    w('')
    w(f'namespace {cat.namespace} {{')
    w('')
    w('using CommonLibrary::MessageClass;')
    w('')
    declare_records(w, classes)
    w('')
    w('namespace {')
    w('')
    w('using CommonLibrary::Field;')
    w('using CommonLibrary::FieldMode;')
    w('using CommonLibrary::ValueKind;')
    w('using CommonLibrary::ValueType;')
    w('namespace slots = CommonLibrary::slots;')
    w('')

    # Every composite type these classes use, inner types first.
    emitted = set()

    def emit_type(type_):
        if type_ in SCALARS or type_ in emitted:
            return
        inner = element_of(type_)
        if inner is not None:
            emit_type(inner)
            w(f'constexpr ValueType {type_symbol(type_)}{{ValueKind::List, &{type_symbol(inner)}, nullptr, nullptr,')
            w(f'                                 &slots::list<{cpp_type(cat, inner)}>}};')
        else:
            ref = class_ref(cat, type_)
            w(f'constexpr ValueType {type_symbol(type_)}{{ValueKind::Object, nullptr, &{ref}::staticClass,')
            w(f'                                 &slots::object<{ref}>}};')
        emitted.add(type_)

    for c in classes:
        for f, _ in cat.all_fields(c):
            emit_type(f.type)
    w('')

    for c in classes:
        w(f'constexpr Field kFields_{c.name}[] = {{')
        for f, owner in cat.all_fields(c):
            owner_ref = owner if owner.startswith('CommonLibrary::') else f'::{cat.namespace}::{owner}'
            mode = 'FieldMode::Plain'
            if f.name == 'receivedTimeDiff' and owner == 'CommonLibrary::AbstractMessage':
                mode = 'FieldMode::LocalOnly'
            elif f.bare:
                mode = 'FieldMode::BareList'
            elif f.optional:
                mode = 'FieldMode::OptionalList'
            member = f'&{owner_ref}::{f.name}'
            w(f'    {{"{f.name}", "{f.key}", &{type_symbol(f.type)}, &slots::member<{owner_ref}, {member}>,')
            w(f'     &slots::constMember<{owner_ref}, {member}>, {mode}}},')
        w('};')
    w('')
    w('}  // namespace')
    w('')
    w(f'namespace {DETAIL} {{')
    for c in classes:
        w(f'constexpr MessageClass kClass_{c.name}{{"{c.name}", "{cat.namespace}", {cat.class_id(c):#x}, '
          f'kFields_{c.name}, &CommonLibrary::slots::create<{c.name}>}};')
    w(f'}}  // namespace {DETAIL}')
    w('')
    for c in classes:
        w(f'const MessageClass& {c.name}::staticClass() {{ return {DETAIL}::kClass_{c.name}; }}')
        w(f'const MessageClass& {c.name}::messageClass() const {{ return {DETAIL}::kClass_{c.name}; }}')
    w('')
    w(f'}}  // namespace {cat.namespace}')
    return joined(out)


def registry_source(cat, source_name, names):
    """The lists of every class, by table order and by identifier; it needs no class definition."""
    out, w = generated(source_name)
    w(f'#include "{names.include(names.ids_header())}"')
    w('')
    w('#include <algorithm>')
    w('#include <iterator>')
    w('')
    w('#include "messages/MessageClass.h"')
    w('')
    w(f'namespace {cat.namespace} {{')
    w('')
    w('using CommonLibrary::MessageClass;')
    w('')
    declare_records(w, cat.classes)
    w('')
    w('namespace {')
    w('')
    w(f'using namespace {DETAIL};')
    w('')
    w('constexpr const MessageClass* kAllClasses[] = {')
    for c in cat.classes:
        w(f'    &kClass_{c.name},')
    w('};')
    w('')
    # Sorted by identifier; a class with its own identifier wins over one that inherits it.
    by_id = {}
    for c in cat.classes:
        cid = cat.class_id(c)
        if cid not in by_id or (by_id[cid].class_id is None and c.class_id is not None):
            by_id[cid] = c
    w('constexpr const MessageClass* kById[] = {')
    for cid in sorted(by_id):
        w(f'    &kClass_{by_id[cid].name},')
    w('};')
    w('')
    w('}  // namespace')
    w('')
    w('std::span<const MessageClass* const> allClasses() { return kAllClasses; }')
    w('')
    w('const MessageClass* findClass(std::int32_t classID) {')
    w('    const auto it = std::lower_bound(std::begin(kById), std::end(kById), classID,')
    w('                                     [](const MessageClass* c, std::int32_t id) { return c->classID < id; });')
    w('    return it != std::end(kById) && (*it)->classID == classID ? *it : nullptr;')
    w('}')
    w('')
    w(f'}}  // namespace {cat.namespace}')
    return joined(out)


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--table', required=True)
    parser.add_argument('--namespace', required=True)
    parser.add_argument('--out-dir', required=True)
    parser.add_argument('--include-prefix', default='',
                        help='folder of the generated header as other files include it')
    parser.add_argument('--list-outputs', action='store_true',
                        help='print the files the table generates, one a line, and write nothing')
    args = parser.parse_args(argv)
    with open(args.table, encoding='utf-8') as f:
        text = f.read()
    try:
        namespace, classes, constants_name, constants = parse_table(text)
        if namespace != args.namespace:
            raise TableError(f'the table is namespace {namespace}, not {args.namespace}')
        cat = Catalogue(namespace, classes, constants_name, constants)
    except TableError as e:
        print(f'{args.table}: {e}', file=sys.stderr)
        return 1
    names = Names(os.path.splitext(os.path.basename(args.table))[0], args.include_prefix)
    if args.list_outputs:
        for name in outputs(cat, names):
            print(os.path.join(args.out_dir, name))
        return 0
    source_name = names.include(os.path.basename(args.table))
    os.makedirs(os.path.join(args.out_dir, names.stem), exist_ok=True)
    write(os.path.join(args.out_dir, names.full_header()), full_header(cat, source_name, names))
    write(os.path.join(args.out_dir, names.ids_header()), ids_header(cat, source_name))
    for c in cat.classes:
        write(os.path.join(args.out_dir, names.class_header(c)), class_header(cat, c, source_name, names))
    write(os.path.join(args.out_dir, names.registry_source()), registry_source(cat, source_name, names))
    for i, part in enumerate(chunks(cat)):
        write(os.path.join(args.out_dir, names.chunk_source(i)), chunk_source(cat, part, source_name, names))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
