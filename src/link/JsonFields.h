#pragma once

#include <tuple>
#include <type_traits>

// Every message class lists its fields once, with their JSON member names, in a static
// constexpr jsonFields(): own fields first, then its base's, so that a stamped request ends
// with "UtenteId" and "Ditta". The one JSON writer and the one reader both walk this list.
//
//     static constexpr auto jsonFields()
//     {
//         return std::tuple_cat(std::tuple(JsonField("Pallet", &TPosizPalletPalletRequest::FPallet)),
//                               TRequest::jsonFields());
//     }
//
// Supported field types: QString, qint32, double, bool, QStringList, Record (a nested record
// that is always there: written as an object, left at its initial values when the member is
// absent or `null`), std::optional<Record> (a nested record, `null` when absent) and
// QList<Record> (an array of records). A nested record derived from TRequest carries its own
// "UtenteId" and "Ditta" last; only the outer request is stamped by SendRequest.
template <class Class, class Member>
struct JsonField
{
    const char *name;
    Member Class::*member;

    constexpr JsonField(const char *n, Member Class::*m) : name(n), member(m) {}
};

template <class T>
concept JsonMessage = requires { T::jsonFields(); };

// Calls f(name, field) for every declared field of obj, in declaration order.
template <JsonMessage T, class Obj, class F>
void ForEachJsonField(Obj &obj, F &&f)
{
    std::apply([&](const auto &...field) { (f(field.name, obj.*(field.member)), ...); },
               T::jsonFields());
}
