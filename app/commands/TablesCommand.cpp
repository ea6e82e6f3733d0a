// huewave tables encode TABLE IN.json OUT.bytes | decode TABLE IN.bytes: converts a configuration
// table between its readable JSON form and the resource the game loads (JSON goes to stdout).
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandRegistry.h"
#include "tables/TableJson.h"
#include "tables/TableTool.h"

namespace {

struct TablesArgs {
    std::string table;
    std::string in;
    std::string out;
};

app::CommandRegistrar s_tables([](CLI::App& root) {
    auto args = std::make_shared<TablesArgs>();
    CLI::App* sub = root.add_subcommand("tables", "Configuration table tools");
    sub->require_subcommand(1);
    const auto tableCheck = CLI::IsMember(TableJson::TableNames());

    CLI::App* encode = sub->add_subcommand("encode", "Encode a table's JSON form into its resource file");
    encode->add_option("table", args->table, "Table type")->required()->check(tableCheck);
    encode->add_option("in", args->in, "JSON source")->required();
    encode->add_option("out", args->out, "Resource file to write")->required();

    CLI::App* decode = sub->add_subcommand("decode", "Print a table resource file as JSON");
    decode->add_option("table", args->table, "Table type")->required()->check(tableCheck);
    decode->add_option("in", args->in, "Resource file")->required();

    return [args, encode] {
        if (encode->parsed()) return TableTool::EncodeFile(args->table, args->in, args->out, std::cerr);
        return TableTool::DecodeFile(args->table, args->in, std::cout, std::cerr);
    };
});

}  // namespace
