#!/usr/bin/env python3
# Writes the seed corpus of JsonParseFuzz: a service reply, the printer's number forms and numbers whose digits
# are hard to get exact, escapes and surrogates, nesting near the bound, lenient corners of the grammar, and text
# for the minifier.
import os

here = os.path.dirname(os.path.abspath(__file__))
seeds = {
    "service_reply": b'{"profileId":"0b9d3f4c-8a1e-4b7d-9c2f-1a2b3c4d5e6f","nameOnPlatform":"Player One",'
                     b'"stats":[{"statName":"wins","value":12},{"statName":"ratio","value":0.75}],'
                     b'"ageRating":{"RatingSystem":"PEGI","descriptors":["Violence"]},"obj":null,"k3":5}',
    "numbers": b'[0,-0,0123,-,2.75,1.,2e3,1E+2,25e-1,3000000000,9.9999996,1e-7,1.5e10,15000000000.5,1e999,0e999]',
    "exact_digits": b'[1e21,-1e23,99999999000000159089797835990000015,9007199254740993,0.89999999999999991,'
                    b'0.0078125,999999999.9999996,123.4567894999]',
    "escapes": b'["\\u00e9","\\ud83d\\ude00","\\ud83dA","\\u0000","\\udc00","\\b\\f\\n\\r\\t\\"\\\\\\/\\q",'
               b'"\\u12","\xff\xfe raw"]',
    "deep": b'[' * 127 + b'{"k":1}' + b']' * 127,
    "too_deep": b'[' * 200,
    "lenient": b'nullx {"a" : [ 1 ,\x01 2 ] , "key longer than sixteen" : "unterminated',
    "comments": b'{ "a" : 1 } // trailing\n/* block */ ["x // not a comment"]',
    "ends_in_escape": b'{"s":"abc\\',
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
