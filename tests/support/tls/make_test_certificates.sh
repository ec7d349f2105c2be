#!/bin/sh
# make_test_certificates.sh <openssl> <folder> <name>=<subjectAltName>...
# Makes a certificate authority for one test run (<folder>/ca.pem, ca.key) and, for every
# <name>=<subjectAltName>, a server certificate it signs (<folder>/<name>.pem, <name>.key) with
# that subjectAltName, e.g. loopback=IP:127.0.0.1 or localhost=DNS:localhost. P-256 keys, two
# days' validity. The keys stay in <folder>, which belongs to the test that asked.
set -eu
openssl=$1
folder=$2
shift 2
mkdir -p "$folder"
"$openssl" req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$folder/ca.key" -out "$folder/ca.pem" -days 2 -subj "/CN=Vantor Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
for server in "$@"; do
    name=${server%%=*}
    alt_name=${server#*=}
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n' \
        "$alt_name" >"$folder/$name.ext"
    "$openssl" req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -keyout "$folder/$name.key" -out "$folder/$name.csr" -subj "/CN=$name"
    "$openssl" x509 -req -in "$folder/$name.csr" -CA "$folder/ca.pem" -CAkey "$folder/ca.key" \
        -CAcreateserial -days 2 -out "$folder/$name.pem" -extfile "$folder/$name.ext"
done
